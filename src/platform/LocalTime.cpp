#include "platform/LocalTime.h"

#include <ctime>

namespace vld::platform {

LocalClockTime LocalTimeOf(std::int64_t unixSeconds) {
    const std::time_t moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        gmtime_r(&moment, &local);
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace vld::platform
