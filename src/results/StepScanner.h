#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace vld {

namespace platform {
class RandomAccessFile;
}

// Reads the same few byte ranges out of many time steps of a result file. Large steps are read range
// by range, one read per range and step, so a single series of a large file costs one read per step
// and no more memory than it returns; small steps are read many at a time, so files with thousands
// of tiny steps do not cost a system call each.
class StepScanner {
  public:
    // Steps up to this size are read many at a time.
    static constexpr std::int64_t kSmallStepBytes = 64 * 1024;

    // Bytes inside a step, counted from the step's start.
    struct Range {
        std::int64_t offset;
        std::int64_t size;
    };

    StepScanner(const platform::RandomAccessFile& file, std::int64_t firstStepOffset, std::int64_t stepBytes)
        : file_(file), firstStepOffset_(firstStepOffset), stepBytes_(stepBytes) {}

    // For each listed step (0-based, ascending) calls visit with its position in the list and the
    // bytes of the ranges packed one after the other. Throws Failure when the file cannot be read.
    void Scan(std::span<const std::int64_t> steps, std::span<const Range> ranges,
              const std::function<void(std::size_t, const char*)>& visit) const;

  private:
    void ScanByRange(std::span<const std::int64_t> steps, std::span<const Range> ranges,
                     const std::function<void(std::size_t, const char*)>& visit) const;
    void ScanByChunk(std::span<const std::int64_t> steps, std::span<const Range> ranges,
                     const std::function<void(std::size_t, const char*)>& visit) const;

    const platform::RandomAccessFile& file_;
    std::int64_t firstStepOffset_;
    std::int64_t stepBytes_;
};

}  // namespace vld
