#pragma once

#include <string>

namespace vld {

// Which modules the base case uses, from [General] of its settings file.
struct ModuleFlags {
    bool rr = false;  // key "3b"
    bool channel = false;
    bool sewer = false;
    bool river = false;
    bool rtc = false;
    bool quelna = false;
    bool waq2d = false;  // key "2dwaq"
    bool wlm = false;
    bool ovl = false;
    bool groundwater = false;
    bool operator==(const ModuleFlags&) const = default;
};

// Simulation mode, remote flag and module flags of the base case, read from its settings file.
struct CaseSettings {
    std::string Mode = "-999";
    bool Remote = false;
    ModuleFlags Modules;
    bool operator==(const CaseSettings&) const = default;
};

}  // namespace vld
