#include "platform/ProcessEnvironment.h"

#include <cstdlib>

namespace vld::platform {

std::string EnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

}  // namespace vld::platform
