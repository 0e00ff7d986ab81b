#pragma once

#include <string>

namespace vld {

// What "--help" prints: the command line, its options and the exit statuses.
std::string UsageText();

// What "--version" prints: the program's name and version.
std::string VersionText();

}  // namespace vld
