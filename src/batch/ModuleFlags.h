#pragma once

namespace vld {

// Which modules the base case uses: the keys of [General] in the case's settings file.
struct ModuleFlags {
    bool ThreeB = false;       // "3b": rainfall-runoff
    bool Channel = false;      // "channel"
    bool Sewer = false;        // "sewer"
    bool River = false;        // "river"
    bool Rtc = false;          // "rtc": real-time control
    bool Quelna = false;       // "quelna": 1D water quality
    bool TwoDWaq = false;      // "2dwaq": 2D water quality
    bool Wlm = false;          // "wlm"
    bool Ovl = false;          // "ovl": 2D overland flow
    bool Groundwater = false;  // "groundwater"
    bool operator==(const ModuleFlags&) const = default;
};

}  // namespace vld
