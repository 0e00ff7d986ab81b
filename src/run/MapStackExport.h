#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/DateTime.h"

namespace vld {

struct MapStack;
struct Reporter;

// What a map stack is exported from besides its own fields.
struct MapStackSources {
    std::string SettingsFile;  // the case's settings file
    std::string WaqInputFile;  // the case's 2D water-quality input file
    std::string Maindir;       // relative file names resolve against it
    Timestamp StartTime = 0;   // the simulated period
    Timestamp EndTime = 0;
};

// The seconds between two maps of the stack's module, from the settings file: for "2dwaq" [2D Water
// Quality] MapOutputInterval times the water-quality computation step; for "2dflow" [Overland Flow]
// MAPOutputTimesteps times the simulation step of [Timesteps] (VeldoDays, VeldoHours, VeldoMinutes,
// VeldoSeconds); 0 for another module. None, after the report, when 2D flow writes no ASCII maps.
std::optional<std::int64_t> MapOutputInterval(Reporter& messages, const MapStack& stack,
                                              const MapStackSources& sources);

// Writes the PI map-stack file that points the forecasting system to the 2D ASCII maps: with a file
// mask holding "?." one event per interval from the start to the end of the period, else one at its
// end. True when written or when the stack is not active; false, after the report, when it could not
// be: no interval for more than one map, a TimeStep that is no attribute text, a file that cannot be
// written (the earlier file then stays as it was).
bool CreateMapStack(Reporter& messages, const MapStack& stack, const MapStackSources& sources);

}  // namespace vld
