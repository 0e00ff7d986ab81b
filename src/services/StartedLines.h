#pragma once

#include <string>

namespace vld {

struct Reporter;

// The lines that open a diagnostics file: "Started", the command line, the startup directory and the
// program's version with its file date; flushed.
void AddStartedLines(Reporter& messages, const std::string& commandLine);

}  // namespace vld
