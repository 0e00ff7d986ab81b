#include "modelinput/JobInputUpdate.h"
#include "run/AppContext.h"
#include "run/JobLoopSteps.h"
#include "run/ResultsCollection.h"

namespace vld {

JobLoopSteps DefaultJobLoopSteps() {
    JobLoopSteps steps;
    steps.UpdateDataFilesForCurrentJob = [](AppContext& ctx, BatchDefinition& batch, int job) {
        return UpdateDataFilesForCurrentJob(ctx.Messages, ctx.JobInput(), batch, job, ctx.RainEvent);
    };
    steps.GetAndStoreResults = GetAndStoreResults;
    return steps;
}

}  // namespace vld
