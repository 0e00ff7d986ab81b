#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/ResultData.h"

namespace vld {

struct AppContext;
struct BatchDefinition;
struct OutputDefinition;

// The parameter name of job (1-based) in saved files: "k. " + its name, or "Job k" without one.
std::string JobParameterName(const BatchDefinition& batch, int job);

// The first output that is saved: deleted outputs stay in the batch until it is compacted, but are
// never written. Null when every output is deleted.
const OutputDefinition* FirstSavedOutput(const BatchDefinition& batch);

// The three title lines of a saved file, each cut to its first 40 characters.
TitleLines SaveTitles(const std::string& batchLine);

// The merged block of the function outputs: one location per function output, one parameter per job,
// the one time of the collected statistics. Empty when the value block cannot be made.
std::optional<ResultData> FunctionOutputsBlock(AppContext& ctx, const BatchDefinition& batch);

// The merged block of all outputs, as the flipped job table shows them: the times of the first, one
// location per distinct export location, one parameter per distinct export parameter with one job
// (empty ones become "Job 1", also in the definitions) or per job with more. Outputs naming a
// combination already taken are reported and skipped; duplicates receives the keys of those taken.
// Empty, after the report, when output 1 has no times.
std::optional<ResultData> AllOutputsBlock(AppContext& ctx, BatchDefinition& batch,
                                          std::vector<std::string>& duplicates);

// The block of one time-series output: its export location, "Job 1".."Job n", its own times.
std::optional<ResultData> SingleOutputBlock(AppContext& ctx, const BatchDefinition& batch,
                                            const OutputDefinition& output);

}  // namespace vld
