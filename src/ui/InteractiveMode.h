// Layer ui: the Qt window and its message boxes, over the program below it; nothing below uses it.

#pragma once

#include <string>
#include <vector>

namespace vld {

// Runs the program with its window; returns the process exit code.
int RunInteractiveMode(int argc, char** argv, const std::vector<std::string>& arguments);

}  // namespace vld
