#pragma once

#include <string>

namespace vld {

struct AppContext;

// A batch may name its own diagnostics file (the program-wide FloxDiagnosticsFile after a load): the
// writer moves to it, keeping its lines and recording the switch, or starts on it. When a started writer
// cannot move, its lines stay in its current file, which a level-1 line tells. False when a writer that
// has not started cannot start on the file.
bool FollowBatchDiagnosticsFile(AppContext& ctx, const std::string& batchFile);

}  // namespace vld
