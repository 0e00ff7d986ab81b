#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace vld {

// The missing value of result data.
inline constexpr float kMissingValue = -999.99f;

// A block of result values, location x parameter x time, each index 1-based. The values lie in the
// order of a result file: time by time, location by location, all parameters of a location together;
// so a whole file reads straight into the block and one time step is one contiguous span.
class ValueBlock {
  public:
    ValueBlock() = default;
    // Every entry set to fill.
    ValueBlock(int locations, int parameters, int times, float fill = kMissingValue);
    // New dimensions without setting the entries, for readers that write every one of them. The
    // memory is kept when large enough, so reading file after file into one block takes no new memory
    // (touching fresh memory can cost more than reading a file from the page cache).
    void Reshape(int locations, int parameters, int times);

    int Locations() const { return locations_; }
    int Parameters() const { return parameters_; }
    int Times() const { return times_; }

    // Throws Failure 9 (subscript out of range) outside the block.
    float& at(int location, int parameter, int time);
    float at(int location, int parameter, int time) const;

    // The values of one time step (1-based), location by location.
    std::span<float> Step(int time);
    std::span<const float> Step(int time) const;
    float* data() { return values_.data(); }
    const float* data() const { return values_.data(); }

    bool operator==(const ValueBlock&) const = default;

  private:
    // Leaves new floats unset, so a block that is read in whole is not first written with zeros.
    template <class T>
    struct UnsetAllocator : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = UnsetAllocator<U>;
        };
        template <class U, class... Args>
        void construct(U* at, Args&&... args) {
            if constexpr (sizeof...(Args) == 0) {
                ::new (static_cast<void*>(at)) U;
            } else {
                ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
            }
        }
    };

    std::size_t IndexOf(int location, int parameter, int time) const;

    int locations_ = 0;
    int parameters_ = 0;
    int times_ = 0;
    std::vector<float, UnsetAllocator<float>> values_;
};

}  // namespace vld
