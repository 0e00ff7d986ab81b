#pragma once

#include <string>

namespace vld {

struct AppContext;

// A batch may name its own diagnostics file (the program-wide FloxDiagnosticsFile after a load): the
// writer moves to it, keeping its lines and recording the switch, or starts on it. False when the
// file cannot be started.
bool FollowBatchDiagnosticsFile(AppContext& ctx, const std::string& batchFile);

}  // namespace vld
