#pragma once

#include "run/JobLoopSteps.h"

namespace vld {

struct AppContext;

// Runs the loaded batch (ctx.Batch): version check, project lock, work directory, job loop. True when
// the run succeeded. The project is locked and the case manager's work directory is the current
// directory for the run's duration; both are given back however the run ends.
bool StartBatchRun(AppContext& ctx);
bool StartBatchRun(AppContext& ctx, const JobLoopSteps& steps);

}  // namespace vld
