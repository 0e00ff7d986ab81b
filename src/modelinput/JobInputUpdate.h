#pragma once

namespace vld {

struct AppContext;
struct BatchDefinition;

// Rewrites the model input files of the case manager's work directory (the current directory during a
// run) to the classes of one job, numbered from 1. True when every sub-parameter was written and the
// closing steps succeeded.
bool UpdateDataFilesForCurrentJob(AppContext& ctx, BatchDefinition& batch, int job);

}  // namespace vld
