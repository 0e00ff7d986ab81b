#pragma once

#include <string>

namespace vld {

struct AppContext;

// Opens a batch file into the loaded batch (ctx.Batch) in the format its name selects, with a fresh
// base case that the file names. Every load starts from an empty batch with the ini's values, so
// nothing of a batch loaded before (sets, outputs, activities) stays behind where the file is silent.
// The base case's description goes to baseCaseText when given. True when the batch was loaded and its
// checks passed.
bool OpenBatchFile(AppContext& ctx, const std::string& batchFile, std::string* baseCaseText = nullptr);

}  // namespace vld
