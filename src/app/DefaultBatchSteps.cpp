#include "app/AppContext.h"
#include "app/OpenBatchFile.h"
#include "app/StartRoutine.h"
#include "results/OutputSaving.h"
#include "run/BatchRun.h"

namespace vld {

BatchSteps DefaultBatchSteps() {
    BatchSteps steps;
    steps.OpenBatchFile = OpenBatchFile;
    steps.StartBatchRun = [](AppContext& ctx) { return StartBatchRun(ctx); };
    steps.SaveUserDefinedOutput = [](AppContext& ctx) { SaveUserDefinedOutput(ctx, ctx.Batch); };
    return steps;
}

}  // namespace vld
