#pragma once

#include <string>

#include "batch/ModuleFlags.h"

namespace vld {

// The base case's settings that a batch keeps: read from the case's settings file.
struct CaseSettings {
    std::string Mode = "-999";  // [Simulation] Mode
    bool Remote = false;        // [Simulation] Remote: run remotely by parallel processing
    ModuleFlags Modules;
    bool operator==(const CaseSettings&) const = default;
};

}  // namespace vld
