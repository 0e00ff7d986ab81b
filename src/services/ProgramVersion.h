#pragma once

#include <string>

namespace vld {

// The program's version as the diagnostics file and "--version" show it: major, minor as two digits and
// revision as three digits, for example "1.00.000".
std::string ProgramVersion();

}  // namespace vld
