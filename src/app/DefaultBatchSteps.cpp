#include "app/AppContext.h"
#include "app/ReportMessage.h"
#include "app/StartRoutine.h"
#include "results/OutputSaving.h"

namespace vld {

BatchSteps DefaultBatchSteps() {
    BatchSteps steps;
    steps.OpenBatchFile = [](AppContext& ctx, const std::string& batchFile) {
        ReportMessage(ctx, "Batch files cannot be loaded yet by this version of the program: " + batchFile,
                      MsgBox::Critical, "Error:", Level::Error, true);
        return false;
    };
    steps.StartBatchRun = [](AppContext&) { return false; };
    steps.SaveUserDefinedOutput = [](AppContext& ctx) { SaveUserDefinedOutput(ctx, ctx.Batch); };
    return steps;
}

}  // namespace vld
