#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"

namespace vld {

struct Reporter;
struct StateDefinition;

// Writes the PI state file that lists the model's state files: its id "VELDO_" + date + "_" + time of
// the state time, the time, and per state its read and write location, in the batch's order. An empty
// path writes nothing. The file is replaced only when written whole. False, after the report, when it
// could not be written.
bool WriteXMLStateFile(Reporter& messages, const std::string& path, Timestamp stateTime,
                       const std::vector<StateDefinition>& states);

}  // namespace vld
