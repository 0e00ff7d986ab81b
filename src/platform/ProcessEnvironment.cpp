/*
 * Thin wrappers over getenv, getpid, getppid and isatty that hand callers plain strings and ints.
 */
#include "platform/ProcessEnvironment.h"

#include <unistd.h>

#include <cstdlib>

namespace vld::platform {

std::string EnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // An unset variable and one set to nothing both give an empty string.
    return value ? value : "";
}

int CurrentProcessId() {
    return static_cast<int>(getpid());
}

int ParentProcessId() {
    return static_cast<int>(getppid());
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace vld::platform
