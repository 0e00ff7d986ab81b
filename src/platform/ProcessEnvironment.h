#pragma once

#include <string>

// What this process was started with, beyond its arguments.
namespace vld::platform {

// The value of an environment variable; empty when it is not set.
std::string EnvironmentVariable(const std::string& name);

int CurrentProcessId();
// The process that started this one.
int ParentProcessId();

// Whether standard error is a terminal a person reads, rather than a file or a pipe a program reads.
bool StandardErrorIsTerminal();

}  // namespace vld::platform
