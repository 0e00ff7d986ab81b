#pragma once

#include "results/ResultData.h"

namespace vld {

// The statistics behind RunTsrFunction. The output must come sized for the function code; its ids,
// names, times and values are filled here. Values equal to the missing value, and NaN values, are passed
// over; an output with no value left is the missing value.
//
//   3003        per parameter and time, the sum over all locations (one location, "Sum of locations")
//   4001..4004  per location and parameter, the sum, mean, maximum or minimum over all times (one
//               time: the first input time)
//   other       no output
//
// Returns 0, or 99 when some output is the missing value for lack of values (a warning), or 2 when
// the input's value block does not match its lists.
inline constexpr int kTsrAllMissingWarning = 99;

int ComputeTsrFunction(int functionCode, const ResultData& input, float missingValue, ResultData& output);

}  // namespace vld
