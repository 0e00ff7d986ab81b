#include "pi/clsSeries.h"

#include <algorithm>
#include <cctype>

namespace vld {

namespace {

// Grows or shrinks a vector to exactly n entries, keeping its contents (new entries are zero).
template <typename T>
void ResizeExactly(std::vector<T>& v, std::size_t n) {
    if (n > v.capacity()) {
        std::vector<T> grown;
        grown.reserve(n);
        grown.assign(v.begin(), v.end());
        v.swap(grown);
    }
    v.resize(n);
    if (v.capacity() > n) {
        v.shrink_to_fit();
    }
}

}  // namespace

clsSeries::clsSeries() {
    Resize(kRoomStep);
}

void clsSeries::Resize(std::size_t room) {
    ResizeExactly(values_, room);
    ResizeExactly(times_, room);
    ResizeExactly(flags_, room);
}

void clsSeries::SetValCounter(std::int32_t count) {
    count = std::max<std::int32_t>(count, 0);
    if (count > Room()) {
        Resize(static_cast<std::size_t>(std::max<std::int64_t>(std::int64_t{Room()} + kRoomStep, count)));
    }
    for (std::int32_t i = count; i < count_; ++i) {
        values_[i] = 0;
        times_[i] = 0;
        flags_[i] = 0;
    }
    count_ = count;
}

void clsSeries::FinishSeries() {
    if (Room() != count_) {
        Resize(static_cast<std::size_t>(count_));
    }
}

long clsSeries::TimeStep() const {
    std::string unit = sTimeStepUnit;
    std::transform(unit.begin(), unit.end(), unit.begin(), [](unsigned char c) { return std::tolower(c); });
    if (unit == "nonequidistant") {
        return 0;
    }
    long seconds = 1;
    if (unit == "day") {
        seconds = 86400;
    } else if (unit == "hour") {
        seconds = 3600;
    } else if (unit == "minute") {
        seconds = 60;
    }
    return seconds * lTimeStepMultiplier;
}

}  // namespace vld
