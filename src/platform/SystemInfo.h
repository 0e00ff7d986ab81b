#pragma once

#include <optional>
#include <string>

namespace vld::platform {

// The operating system the program runs on, for the about window.
struct SystemInfo {
    std::string OsName;  // the distribution's name when it says one, else the kernel's name
    std::string Kernel;  // kernel name and release
    std::string Architecture;
};

// None when the system does not tell.
std::optional<SystemInfo> ReadSystemInfo();

// The processors this program may run on; at least 1.
int ProcessorCount();

}  // namespace vld::platform
