#pragma once

#include <algorithm>
#include <string>

namespace vld::platform {

// Paths read from files and settings may be written with "\"; the system call needs "/".
inline std::string ToNativePath(std::string path) {
#ifndef _WIN32
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

}  // namespace vld::platform
