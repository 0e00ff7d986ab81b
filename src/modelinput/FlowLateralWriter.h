#pragma once

#include <string>

#include "batch/enmSubParType.h"
#include "modelinput/FlowInputKinds.h"

namespace vld {

struct JobUpdate;

// Writes one lateral of the work directory's lateral.dat as a constant, an own table or a reference to a
// table; type (one of the nine lateral types) gives the keyword: FLNO on a node, FLBR on a branch, FLDI
// diffuse along a branch. False, after a report, when a table cannot be written.
bool WriteFlowLateralData(JobUpdate& update, const std::string& id, FlowData data, float value,
                          enmSubParType type, const std::string& tableFile, const std::string& referenceId);

}  // namespace vld
