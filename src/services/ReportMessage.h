#pragma once

#include <string>

namespace vld {

struct Reporter;

// Every message of the program goes through here. Interactive mode (or no diagnostics object yet):
// a message box through the context's sink, nothing for level 4 or a quiet run. Command-line mode:
// one line in the diagnostics file, and the answer Cancel (2).
int ReportMessage(Reporter& messages, const std::string& prompt, int buttons, const std::string& title,
                  int level, bool flush);

}  // namespace vld
