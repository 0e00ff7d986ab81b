#pragma once

namespace vld {

struct AppContext;

// Runs the loaded batch (ctx.Batch): version check, project lock, work directory, job loop. True when
// the run succeeded.
bool StartBatchRun(AppContext& ctx);

}  // namespace vld
