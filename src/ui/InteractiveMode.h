// Layer ui: the Qt window and its message boxes, over the program below it; nothing below uses it.

#pragma once

#include <string>
#include <vector>

#include "app/ExitStatus.h"

namespace vld {

class ErrorFile;

// Runs the program with its window; returns the program's exit status.
ExitStatus RunInteractiveMode(int argc, char** argv, const std::vector<std::string>& arguments,
                              const ErrorFile& errorFile);

}  // namespace vld
