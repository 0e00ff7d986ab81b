#pragma once

#include <string>

namespace vld {

// The program's version as the diagnostics file and "--version" show it: major, minor as two digits and
// revision as three digits, for example "1.00.000".
std::string ProgramVersion();

// How the model files the program writes name their writer: the title + ", version " + major + "." +
// minor + "." + revision, for example "VldBatch, version 1.0.0".
std::string WriterVersionText(const std::string& programTitle);

}  // namespace vld
