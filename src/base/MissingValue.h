#pragma once

#include <cmath>

namespace vld {

// The one rule for a missing value of a series: it is missing when it is not a number or equals the
// series' missing value. A missing value of NaN, the default of PI files, is met by NaN values only.
inline bool IsMissing(double value, double missingValue) {
    return std::isnan(value) || value == missingValue;
}

}  // namespace vld
