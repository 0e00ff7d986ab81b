#include "run/JobLoopSteps.h"

namespace vld {

JobLoopSteps DefaultJobLoopSteps() {
    return {};
}

}  // namespace vld
