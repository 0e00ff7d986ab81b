/*
 * Computes the time-series statistics that ComputeTsrFunction picks by function code. It first
 * checks that the input's value block agrees with its lists, then either sums over locations or
 * takes one of four statistics over times. Both paths feed each series of values through an
 * Accumulator, which skips missing values, and write one cell of the caller's pre-sized output per
 * series. A series with no value left leaves the missing value in its cell and turns the result
 * into the warning code.
 */
#include "results/TsrStatistics.h"

#include <algorithm>

#include "base/MissingValue.h"

namespace vld {

namespace {

// Returned when the block's dimensions differ from the lengths of the location, parameter or time
// lists.
constexpr int kInputMismatch = 2;

// Gathers the values of one output, passing over missing ones. A NaN is missing too: taken in, it would
// make the sum and mean NaN, and the maximum or minimum NaN or not, by where it stands.
class Accumulator {
  public:
    explicit Accumulator(float missingValue) : missing_(missingValue) {}

    void Add(float value) {
        if (IsMissing(value, missing_)) {
            return;
        }
        sum_ += value;
        // The first value kept sets both the maximum and the minimum, so their zero start values
        // never take part.
        max_ = count_ == 0 ? value : std::max(max_, value);
        min_ = count_ == 0 ? value : std::min(min_, value);
        ++count_;
    }

    bool Empty() const { return count_ == 0; }
    float Sum() const { return Of(4001); }

    // The statistic of a function code 4001..4004; the missing value when nothing was added.
    float Of(int functionCode) const {
        if (count_ == 0) {
            return missing_;
        }
        switch (functionCode) {
            case 4002:
                // The sum is kept as a double and divided by the count of values kept: 1, the
                // missing value and 3 give 4 / 2 = 2.
                return static_cast<float>(sum_ / count_);
            case 4003:
                return max_;
            case 4004:
                return min_;
            default:
                return static_cast<float>(sum_);
        }
    }

  private:
    float missing_;
    double sum_ = 0;
    float max_ = 0;
    float min_ = 0;
    long count_ = 0;
};

bool Matches(const ResultData& data) {
    return static_cast<std::size_t>(data.values.Locations()) == data.locations.size() &&
           static_cast<std::size_t>(data.values.Parameters()) == data.parameters.size() &&
           static_cast<std::size_t>(data.values.Times()) == data.times.size();
}

int SumOverLocations(const ResultData& input, float missingValue, ResultData& output) {
    output.locations = {"Sum of locations"};
    output.parameters = input.parameters;
    output.times = input.times;
    bool allFound = true;
    // Each parameter and time gets its own accumulator over the locations; writing to location 1
    // throws Failure 9 when the output block has no location.
    for (int p = 1; p <= input.values.Parameters(); ++p) {
        for (int t = 1; t <= input.values.Times(); ++t) {
            Accumulator total(missingValue);
            for (int l = 1; l <= input.values.Locations(); ++l) {
                total.Add(input.values.at(l, p, t));
            }
            output.values.at(1, p, t) = total.Sum();
            allFound = allFound && !total.Empty();
        }
    }
    return allFound ? 0 : kTsrAllMissingWarning;
}

int OverTimes(int functionCode, const ResultData& input, float missingValue, ResultData& output) {
    output.locations = input.locations;
    output.parameters = input.parameters;
    // The single output time is the first input time, or Timestamp 0 when the input has no times.
    output.times = {input.times.empty() ? Timestamp{0} : input.times.front()};
    bool allFound = true;
    for (int l = 1; l <= input.values.Locations(); ++l) {
        for (int p = 1; p <= input.values.Parameters(); ++p) {
            Accumulator series(missingValue);
            for (int t = 1; t <= input.values.Times(); ++t) {
                series.Add(input.values.at(l, p, t));
            }
            output.values.at(l, p, 1) = series.Of(functionCode);
            allFound = allFound && !series.Empty();
        }
    }
    return allFound ? 0 : kTsrAllMissingWarning;
}

}  // namespace

int ComputeTsrFunction(int functionCode, const ResultData& input, float missingValue, ResultData& output) {
    if (!Matches(input)) {
        return kInputMismatch;
    }
    switch (functionCode) {
        case 3003:
            return SumOverLocations(input, missingValue, output);
        case 4001:
        case 4002:
        case 4003:
        case 4004:
            return OverTimes(functionCode, input, missingValue, output);
        // Any other code returns 0 and leaves the output untouched, but only after the input has
        // passed the check.
        default:
            return 0;
    }
}

}  // namespace vld
