#include "app/AppContext.h"
#include "app/OpenBatchFile.h"
#include "app/ReportMessage.h"
#include "app/StartRoutine.h"

namespace vld {

BatchSteps DefaultBatchSteps() {
    BatchSteps steps;
    steps.OpenBatchFile = OpenBatchFile;
    steps.StartBatchRun = [](AppContext& ctx) {
        ReportMessage(ctx, "Batches cannot be run yet by this version of the program.", MsgBox::Critical,
                      "Error:", Level::Error, true);
        return false;
    };
    steps.SaveUserDefinedOutput = [](AppContext&) {};
    return steps;
}

}  // namespace vld
