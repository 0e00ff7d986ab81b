#pragma once

#include <string>

#include "modelinput/FlowInputKinds.h"

namespace vld {

struct JobUpdate;

// Writes one boundary of the work directory: a constant into boundary.dat, an own table into
// boundary.dat, or a reference boundary's table into the BTBL entity of boundlat.dat that its FLBO entity
// names. keyword is "FLBO" for 1D boundaries, "D2LI" or "D2PT" for 2D ones and "BTBL" for reference
// tables. value serves constants, tableFile tables and references. False, after a report, when a table
// cannot be written.
bool WriteFlowBoundaryData(JobUpdate& update, const std::string& id, FlowData data, FlowKind kind,
                           float value, const std::string& tableFile, const std::string& keyword);

}  // namespace vld
