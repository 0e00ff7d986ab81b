/*
 * Decides whether a map tool version text is recent enough by parsing exactly three non-negative
 * whole numbers separated by dots and comparing them with 4.0.984.
 */
#include <array>
#include <charconv>

#include "network/MapToolClient.h"

namespace vld {

bool MapToolVersionSufficient(const std::string& version) {
    if (version.empty()) {
        return true;
    }
    std::array<long, 3> parts{};
    const char* position = version.data();
    const char* end = version.data() + version.size();
    // Each part must be a number, and the first two must be followed by a dot: "4.0" and
    // "4.0.984x" fail.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto [next, error] = std::from_chars(position, end, parts[i]);
        if (error != std::errc() || parts[i] < 0) {
            return false;
        }
        position = next;
        if (i + 1 < parts.size()) {
            if (position == end || *position != '.') {
                return false;
            }
            ++position;
        }
    }
    if (position != end) {
        return false;
    }
    constexpr std::array<long, 3> least{4, 0, 984};
    // std::array compares element by element, so 4.1.0 passes and 4.0.983 does not.
    return parts >= least;
}

}  // namespace vld
