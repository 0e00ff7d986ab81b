#pragma once

#include <string>

namespace vld {

// The last component of a directory path, trailing separators ignored: "runs/flood/" gives "flood".
std::string LastFolderName(const std::string& directory);

}  // namespace vld
