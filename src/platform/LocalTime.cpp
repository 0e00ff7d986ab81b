/*
 * Converts seconds since 1970 into local calendar fields and reports the current time, which
 * FixClock can pin for tests through one atomic that UnixNow reads on every call.
 */
#include "platform/LocalTime.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace vld::platform {

namespace {

// The lowest int64 marks a running clock, so that single moment cannot itself be fixed.
constexpr std::int64_t kRunning = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> fixedClock{kRunning};

}  // namespace

LocalClockTime LocalTimeOf(std::int64_t unixSeconds) {
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // When localtime_r fails, gmtime_r fills the same fields in universal time.
    if (localtime_r(&moment, &local) == nullptr) {
        gmtime_r(&moment, &local);
    }
    // tm_year counts from 1900 and tm_mon from 0, so month 0 becomes 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::int64_t UnixNow() {
    const std::int64_t fixed = fixedClock.load();
    if (fixed != kRunning) {
        return fixed;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

void FixClock(std::optional<std::int64_t> unixSeconds) {
    // An empty optional stores kRunning, which lets the clock run again.
    fixedClock.store(unixSeconds.value_or(kRunning));
}

}  // namespace vld::platform
