#pragma once

#include <string>

namespace vld::platform {

// The short, lower-case form of an existing file's path, which the suite's case manager and result
// components expect where a path must hold no blanks. File systems here have no short names, and
// lower-casing would name another file, so the path comes back unchanged.
inline std::string ToShortLowerPath(const std::string& path) {
    return path;
}

}  // namespace vld::platform
