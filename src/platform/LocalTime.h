#pragma once

#include <cstdint>

namespace vld::platform {

struct LocalClockTime {
    int year, month, day, hour, minute, second;
};

// The host's local wall-clock time of a moment given in seconds since 1970-01-01 UTC: file dates and
// "now" are shown in the user's own time. Universal time when the host cannot tell its local time.
LocalClockTime LocalTimeOf(std::int64_t unixSeconds);

}  // namespace vld::platform
