/*
 * Keeps the value, time and flag arrays of a series in step, and works out its time step from the
 * unit text. Resize gives values and times one room, and flags only once they exist, so an index
 * valid in one array is valid in all. SetValCounter grows that room as values are added, and
 * FinishSeries trims it to the count when reading ends.
 */
#include "pi/clsSeries.h"

#include <algorithm>

#include "base/TextCase.h"

namespace vld {

clsSeries::clsSeries() {
    Resize(kRoomStep);
}

// The room is the size of the arrays. Their capacity grows geometrically underneath, so a series read
// event by event is copied a few times rather than once per step of 1000.
void clsSeries::Resize(std::size_t room) {
    values_.resize(room);
    times_.resize(room);
    if (!flags_.empty()) {
        flags_.resize(room);
    }
}

void clsSeries::SetValCounter(std::int32_t count) {
    // A negative count is taken as zero.
    count = std::max<std::int32_t>(count, 0);
    // Example: with room 1000, a count of 1001 grows the room to 2000, while a count of 5000 grows
    // it straight to 5000.
    if (count > Room()) {
        Resize(static_cast<std::size_t>(std::max<std::int64_t>(std::int64_t{Room()} + kRoomStep, count)));
    }
    // Entries dropped by a lower count are zeroed, so raising the count again later shows zeros
    // rather than old values.
    for (std::int32_t i = count; i < count_; ++i) {
        values_[i] = 0;
        times_[i] = 0;
        if (!flags_.empty()) {
            flags_[i] = 0;
        }
    }
    count_ = count;
}

void clsSeries::SetFlag(std::int32_t i, std::int32_t flag) {
    // While every flag is zero the flag array stays empty and lFlag reads zero. The first nonzero
    // flag allocates it at the current room.
    if (flags_.empty()) {
        if (flag == 0) {
            return;
        }
        flags_.resize(values_.size());
    }
    flags_[Index(i)] = flag;
}

void clsSeries::FinishSeries() {
    Resize(static_cast<std::size_t>(count_));
    values_.shrink_to_fit();
    times_.shrink_to_fit();
    flags_.shrink_to_fit();
}

long clsSeries::TimeStep() const {
    const std::string unit = ToLowerAscii(sTimeStepUnit);
    if (unit == "nonequidistant" || HasVaryingStep()) {
        return 0;
    }
    // A unit not listed here counts as one second. Example: "hour" with multiplier 6 gives 21600.
    long seconds = 1;
    if (unit == "week") {
        seconds = 604800;
    } else if (unit == "day") {
        seconds = 86400;
    } else if (unit == "hour") {
        seconds = 3600;
    } else if (unit == "minute") {
        seconds = 60;
    }
    return seconds * lTimeStepMultiplier;
}

bool clsSeries::IsEquidistant() const {
    return !sTimeStepUnit.empty() && !EqualsIgnoreCase(sTimeStepUnit, "nonequidistant");
}

bool clsSeries::HasVaryingStep() const {
    return EqualsIgnoreCase(sTimeStepUnit, "month") || EqualsIgnoreCase(sTimeStepUnit, "year");
}

}  // namespace vld
