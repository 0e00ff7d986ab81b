/*
 * Plugs the real routines for loading the batch file, running the batch, saving user-defined
 * output and serving worker jobs into a BatchSteps value for the start routine. Each lambda only
 * forwards the context it is given.
 */
#include "app/OpenBatchFile.h"
#include "app/StartRoutine.h"
#include "run/AppContext.h"
#include "run/BatchRun.h"
#include "run/OutputSaving.h"
#include "run/WorkerJob.h"

namespace vld {

BatchSteps DefaultBatchSteps() {
    BatchSteps steps;
    steps.OpenBatchFile = [](AppContext& ctx, const std::string& file) { return OpenBatchFile(ctx, file); };
    steps.StartBatchRun = [](AppContext& ctx) { return StartBatchRun(ctx); };
    // Saves the batch held in the context, the one the open step loaded.
    steps.SaveUserDefinedOutput = [](AppContext& ctx) { return SaveUserDefinedOutput(ctx, ctx.Batch); };
    steps.ServeWorkerJobs = [](AppContext& ctx, platform::LineChannel& channel) {
        ServeWorkerJobs(ctx, channel);
    };
    return steps;
}

}  // namespace vld
