#pragma once

#include <cstdint>

#include "casefiles/DateTime.h"

namespace vld::platform {

// The host's local wall-clock time of a moment given in seconds since 1970-01-01 UTC, as a naive
// timestamp: file dates and "now" are shown in the user's own time.
Timestamp LocalTimeOf(std::int64_t unixSeconds);

}  // namespace vld::platform
