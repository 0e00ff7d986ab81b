/*
 * Gives the last component of a directory path after normalising separators to the native style
 * and stripping trailing separators.
 */
#include "run/RunPaths.h"

#include "base/PathUtilities.h"

namespace vld {

std::string LastFolderName(const std::string& directory) {
    constexpr PathStyle style = PathStyle::Native();
    std::string path = NormalizeSeparators(directory, style);
    // Without stripping, "runs/flood/" would split to an empty file name instead of "flood".
    while (!path.empty() && path.back() == style.separator) {
        path.pop_back();
    }
    return SplitPath(path).fileName;
}

}  // namespace vld
