#pragma once

#include <string>
#include <vector>

namespace vld::test {

// Runs a program with arguments in a working directory and waits for it; returns its exit status,
// or -1 when it could not be started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory);

}  // namespace vld::test
