#pragma once

#include <cstdint>
#include <optional>

namespace vld::platform {

struct LocalClockTime {
    int year, month, day, hour, minute, second;
};

// The host's local wall-clock time of a moment given in seconds since 1970-01-01 UTC: file dates and
// "now" are shown in the user's own time. Universal time when the host cannot tell its local time.
LocalClockTime LocalTimeOf(std::int64_t unixSeconds);

// Seconds since 1970-01-01 UTC now, or the moment the clock is fixed at: files that carry the time they
// were written can then be compared byte for byte.
std::int64_t UnixNow();
// Fixes the clock at a moment, or lets it run again with none. For tests.
void FixClock(std::optional<std::int64_t> unixSeconds);

}  // namespace vld::platform
