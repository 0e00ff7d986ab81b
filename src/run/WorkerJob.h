#pragma once

#include <string>

#include "platform/LineChannel.h"
#include "run/JobLoopSteps.h"

namespace vld {

struct AppContext;

// The diagnostics file of a worker's current job, in its copy of the project.
std::string WorkerDiagnosticsFile(const std::string& workerFolder);

// Starts a new diagnostics file of the worker's current job (the lines it writes while it starts go with
// its first job's); false when it cannot be started. The run takes the file once the job is answered.
bool StartWorkerLines(AppContext& ctx);

// A worker's side of a run with several jobs at once (ParallelJobs.h). On the loaded batch (ctx.Batch),
// the project folder, the case folder, the case manager's work directory and the work directory are
// moved onto the worker's copy of the project, ctx.WorkerFolder, once. Then each job number the run that
// started the worker sends runs there as in a run with one job at a time, leaving its store folder and
// record under the batch's data path and its lines in WorkerDiagnosticsFile; the worker answers with
// the job's number when these are written. The first job's lines follow those the worker wrote while it
// started. It serves until the channel ends or a termination signal came. The project is not locked:
// the run that started the worker holds it.
void ServeWorkerJobs(AppContext& ctx, platform::LineChannel& channel);
void ServeWorkerJobs(AppContext& ctx, platform::LineChannel& channel, const JobLoopSteps& steps);

}  // namespace vld
