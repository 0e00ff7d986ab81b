#pragma once

#include <vector>

#include "base/DateTime.h"

namespace vld {

struct OutputDefinition;

// Readies the row of job (1-based) of an output for a series of times.size() steps, every entry of
// that row set to missing. Job 1 starts the output afresh: its times become these times and its
// array jobs x steps, all missing. A later job with more steps grows the array (earlier jobs read
// missing in the new steps) and its times become these times; a row beyond the array adds rows.
void PrepareJobRow(OutputDefinition& output, int jobs, int job, const std::vector<Timestamp>& times);

// The stored value of job and step, missing (-999.99) outside the array: an output that never got a
// series (its parameter was missing from every result file) saves as missing values.
float StoredValue(const OutputDefinition& output, int job, int step);

}  // namespace vld
