#pragma once

#include <string>
#include <vector>

namespace vld {

// Runs the program with its window; returns the process exit code.
int RunInteractiveMode(int argc, char** argv, const std::vector<std::string>& arguments);

}  // namespace vld
