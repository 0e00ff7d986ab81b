#pragma once

#include <string>

namespace vld {

struct JobUpdate;

// Writes the initial water level of one 2D point as its D2IN entity in the work directory's initial.dat
// (appended when the point has none). A failure is reported and the job's update goes on: always true.
bool WriteOvlInitData(JobUpdate& update, const std::string& id, float level);

}  // namespace vld
