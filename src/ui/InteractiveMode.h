// Layer ui: the Qt window and its message boxes, over the program below it; nothing below uses it.

#pragma once

#include <string>
#include <vector>

#include "app/ExitStatus.h"

namespace vld {

class ErrorFile;

// Runs the program with its window. Without a display it says so and ends, instead of letting the
// window's library abort the program.
ExitStatus RunInteractiveMode(int argc, char** argv, const std::vector<std::string>& arguments,
                              const ErrorFile& errorFile);

}  // namespace vld
