#pragma once

namespace vld {

struct AppContext;

// The lines that open a diagnostics file: "Started", the command line, the startup directory and the
// program's version with its file date; flushed.
void AddStartedLines(AppContext& ctx);

}  // namespace vld
