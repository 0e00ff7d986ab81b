#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"

namespace vld {

// Which entries GetData selects: each list holds the ids, names or times to keep, matched exactly; an
// empty list keeps all.
struct ResultFilter {
    std::vector<std::string> locations;
    std::vector<std::string> parameters;
    std::vector<Timestamp> times;
};

}  // namespace vld
