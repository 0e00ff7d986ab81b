#include "modelinput/JobInputUpdate.h"
#include "results/ResultsCollection.h"
#include "run/JobLoopSteps.h"

namespace vld {

JobLoopSteps DefaultJobLoopSteps() {
    JobLoopSteps steps;
    steps.UpdateDataFilesForCurrentJob = UpdateDataFilesForCurrentJob;
    steps.GetAndStoreResults = GetAndStoreResults;
    return steps;
}

}  // namespace vld
