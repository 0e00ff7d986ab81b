#pragma once

#include <string>

#include "run/JobLoopSteps.h"

namespace vld {

struct AppContext;

// The diagnostics file of a worker's current job, in its copy of the project.
std::string WorkerDiagnosticsFile(const std::string& workerFolder);

// A worker's side of a run with several jobs at once (ParallelJobs.h): on the loaded batch (ctx.Batch),
// the project folder, the case folder, the case manager's work directory and the work directory are
// moved onto the worker's copy of the project, ctx.WorkerFolder, and job ctx.WorkerJob runs there as
// in a run with one job at a time, leaving its store folder and record under the batch's data path.
// The project is not locked: the run that started the worker holds it. True when the job succeeded.
bool RunWorkerJob(AppContext& ctx);
bool RunWorkerJob(AppContext& ctx, const JobLoopSteps& steps);

}  // namespace vld
