/*
 * Delivers chosen byte ranges of chosen steps of a file of fixed-size steps. Each step's ranges
 * are packed back to back into one buffer, which is handed to a visitor with the step's index in
 * the list. Steps up to kSmallStepBytes are read in chunks of whole steps and cut up in memory;
 * larger steps are read range by range.
 */
#include "results/StepScanner.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Failure.h"
#include "platform/RandomAccessFile.h"
#include "results/ResultCodes.h"

namespace vld {

namespace {

// Small steps are read in chunks of whole steps of about this size.
constexpr std::int64_t kChunkBytes = 1024 * 1024;

std::int64_t PackedBytes(std::span<const StepScanner::Range> ranges) {
    std::int64_t total = 0;
    for (const StepScanner::Range& range : ranges) {
        total += range.size;
    }
    return total;
}

void Read(const platform::RandomAccessFile& file, std::int64_t offset, char* into, std::int64_t size) {
    if (!file.ReadAt(offset, into, static_cast<std::size_t>(size))) {
        throw Failure(ResultCode::FileAccess, "The result file cannot be read");
    }
}

}  // namespace

void StepScanner::Scan(std::span<const std::int64_t> steps, std::span<const Range> ranges,
                       const std::function<void(std::size_t, const char*)>& visit) const {
    if (stepBytes_ <= kSmallStepBytes) {
        ScanByChunk(steps, ranges, visit);
    } else {
        ScanByRange(steps, ranges, visit);
    }
}

// The packed buffer is reused for every step, so visit must copy what it keeps before it returns.
void StepScanner::ScanByRange(std::span<const std::int64_t> steps, std::span<const Range> ranges,
                              const std::function<void(std::size_t, const char*)>& visit) const {
    std::vector<char> packed(static_cast<std::size_t>(PackedBytes(ranges)));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::int64_t stepOffset = firstStepOffset_ + steps[i] * stepBytes_;
        char* into = packed.data();
        for (const Range& range : ranges) {
            Read(file_, stepOffset + range.offset, into, range.size);
            into += range.size;
        }
        visit(i, packed.data());
    }
}

void StepScanner::ScanByChunk(std::span<const std::int64_t> steps, std::span<const Range> ranges,
                              const std::function<void(std::size_t, const char*)>& visit) const {
    // Each chunk holds at least one step, however large the step.
    const std::int64_t stepsPerChunk = std::max<std::int64_t>(1, kChunkBytes / stepBytes_);
    std::vector<char> chunk;
    std::vector<char> packed(static_cast<std::size_t>(PackedBytes(ranges)));
    std::int64_t chunkFirst = 0;
    std::int64_t chunkSteps = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // chunkSteps starts at 0, so the first step always loads a chunk.
        if (steps[i] < chunkFirst || steps[i] >= chunkFirst + chunkSteps) {
            chunkFirst = steps[i];
            // Needs ascending steps: a chunk starts at the step that missed and holds
            // stepsPerChunk steps, but ends earlier at the last requested step. Example: 400-byte
            // steps give 2621 per chunk, so steps {0, 5, 3000} read steps 0 to 2620 and then step
            // 3000 alone.
            chunkSteps = std::min(stepsPerChunk, steps.back() - chunkFirst + 1);
            chunk.resize(static_cast<std::size_t>(chunkSteps * stepBytes_));
            Read(file_, firstStepOffset_ + chunkFirst * stepBytes_, chunk.data(), chunkSteps * stepBytes_);
        }
        const char* step = chunk.data() + (steps[i] - chunkFirst) * stepBytes_;
        // A single range needs no packing, so visit gets a pointer into the chunk itself.
        if (ranges.size() == 1) {
            visit(i, step + ranges[0].offset);
            continue;
        }
        char* into = packed.data();
        for (const Range& range : ranges) {
            std::memcpy(into, step + range.offset, static_cast<std::size_t>(range.size));
            into += range.size;
        }
        visit(i, packed.data());
    }
}

}  // namespace vld
