#pragma once

#include <string>

namespace vld {

// The first line of the usage text, without its line end; a command line that cannot be used is
// answered with it.
std::string UsageLine();

// What "--help" prints: the command line, its options and the exit statuses.
std::string UsageText();

// What "--version" prints: the program's name and version.
std::string VersionText();

}  // namespace vld
