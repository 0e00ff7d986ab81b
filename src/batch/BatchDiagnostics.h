#pragma once

#include <string>

namespace vld {

struct AppContext;

// The lines that open a diagnostics file: "Started", the command line, the startup directory and the
// program's version with its file date; flushed.
void AddStartedLines(AppContext& ctx);

// A batch may name its own diagnostics file (the program-wide FloxDiagnosticsFile after a load): the
// writer moves to it, keeping its lines and recording the switch, or starts on it. False when the
// file cannot be started.
bool FollowBatchDiagnosticsFile(AppContext& ctx, const std::string& batchFile);

}  // namespace vld
