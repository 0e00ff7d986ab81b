#pragma once

#include <string>

#include "results/ResultData.h"

namespace vld {

struct Reporter;

// Module Mod_TSRFun. Applies a statistical function to series read with GetData: 3003 gives one
// location x all parameters x all times, 4001..4004 (sum, mean, max, min) all locations x all
// parameters x one time; code 1 is accepted and gives no output. Any other code is refused with a
// message and result 1. A failure of the computation sets errorText to "Error in TSRFUNC " + its code
// and returns that code; 0 on success (a computation that left outputs missing counts as success).
int RunTsrFunction(Reporter& messages, int functionCode, const ResultData& input, ResultData& output,
                   std::string& errorText, float missingValue = kMissingValue);

}  // namespace vld
