#pragma once

namespace vld {

struct JobUpdate;

// The closing steps of a job's update once every sub-parameter is written and the held files are on
// disk: the network saved when a dam or dambreak changed it, the three [FLOX Options] keys of the work
// directory's settings file, and the closing message. False, after a report, when the network cannot
// be saved; an ini write that fails raises Failure 75.
bool FinishJobUpdate(JobUpdate& update);

}  // namespace vld
