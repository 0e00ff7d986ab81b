#pragma once

#include <string>

// What this process was started with, beyond its arguments.
namespace vld::platform {

// The value of an environment variable; empty when it is not set.
std::string EnvironmentVariable(const std::string& name);

}  // namespace vld::platform
