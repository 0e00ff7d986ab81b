#pragma once

#include <string>

namespace vld {

struct AppContext;

// Opens a batch file into the loaded batch (ctx.Batch) in the format its name selects, with a fresh
// base case that the file names. True when the batch was loaded and its checks passed.
bool OpenBatchFile(AppContext& ctx, const std::string& batchFile);

}  // namespace vld
