/*
 * Keeps the location x parameter x time block in one vector and maps 1-based indices onto it,
 * throwing Failure 9 for any negative dimension or any index outside the block.
 */
#include "results/ValueBlock.h"

#include "base/Failure.h"

namespace vld {

namespace {

std::size_t CheckedCount(int locations, int parameters, int times) {
    if (locations < 0 || parameters < 0 || times < 0) {
        throw Failure(9, "Subscript out of range");
    }
    // The three dimensions are multiplied, so a zero dimension gives an empty block.
    return static_cast<std::size_t>(locations) * static_cast<std::size_t>(parameters) *
           static_cast<std::size_t>(times);
}

}  // namespace

ValueBlock::ValueBlock(int locations, int parameters, int times, float fill)
    : locations_(locations),
      parameters_(parameters),
      times_(times),
      values_(CheckedCount(locations, parameters, times), fill) {}

void ValueBlock::Reshape(int locations, int parameters, int times) {
    // The dimensions are set only after the resize, so a throw leaves the old ones matching the
    // old values.
    values_.resize(CheckedCount(locations, parameters, times));
    locations_ = locations;
    parameters_ = parameters;
    times_ = times;
}

std::size_t ValueBlock::IndexOf(int location, int parameter, int time) const {
    if (location < 1 || location > locations_ || parameter < 1 || parameter > parameters_ || time < 1 ||
        time > times_) {
        throw Failure(9, "Subscript out of range");
    }
    std::size_t step = static_cast<std::size_t>(time - 1) * static_cast<std::size_t>(locations_);
    // Time is the outermost index and parameter the innermost: with 3 locations and 2 parameters,
    // location 2, parameter 1, time 2 gives (1*3 + 1)*2 + 0 = 8.
    return (step + static_cast<std::size_t>(location - 1)) * static_cast<std::size_t>(parameters_) +
           static_cast<std::size_t>(parameter - 1);
}

float& ValueBlock::at(int location, int parameter, int time) {
    return values_[IndexOf(location, parameter, time)];
}

float ValueBlock::at(int location, int parameter, int time) const {
    return values_[IndexOf(location, parameter, time)];
}

std::span<float> ValueBlock::Step(int time) {
    std::size_t size = static_cast<std::size_t>(locations_) * static_cast<std::size_t>(parameters_);
    if (time < 1 || time > times_) {
        throw Failure(9, "Subscript out of range");
    }
    // The span points into the vector, so a Reshape that grows the block may leave the span
    // dangling.
    return {values_.data() + static_cast<std::size_t>(time - 1) * size, size};
}

std::span<const float> ValueBlock::Step(int time) const {
    return const_cast<ValueBlock&>(*this).Step(time);
}

}  // namespace vld
