/*
 * Reads a result file through its header, decoded once at open, and a random-access handle. Select
 * turns a filter into ascending 0-based positions. ReadValues reads a full selection through
 * ReadAll; otherwise it plans byte ranges per step and lets StepScanner deliver each step's packed
 * bytes, which it copies into the value block. Step times are cached in times_, which Times or
 * ReadAll fills.
 */
#include "results/ResultFileReader.h"

#include <cstring>
#include <numeric>
#include <unordered_set>

#include "base/Failure.h"
#include "platform/RandomAccessFile.h"
#include "results/LongIdCompanion.h"
#include "results/ResultCodes.h"
#include "results/StepScanner.h"

namespace vld {

namespace {

// Selected locations closer together than this are read in one piece: a few kilobytes too many cost
// less than another read.
constexpr std::int64_t kJoinGapBytes = 4096;
// Large steps are read straight into the value block this many at a time.
constexpr std::int64_t kStepsPerDirectRead = 512;

// Gives ascending positions; an id repeated in the file is selected at each place, while a
// repeated filter entry counts once.
std::vector<int> Matching(const std::vector<std::string>& ids, const std::vector<std::string>& filter) {
    std::unordered_set<std::string> wanted(filter.begin(), filter.end());
    std::vector<int> positions;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (filter.empty() || wanted.contains(ids[i])) {
            positions.push_back(static_cast<int>(i));
        }
    }
    return positions;
}

std::vector<std::int64_t> AllSteps(std::int64_t steps) {
    std::vector<std::int64_t> all(static_cast<std::size_t>(steps));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// What to read of each step for a selection: one range per run of selected locations, from the first
// to the last selected parameter; source[k] is where value k of the step's output lies in the ranges
// as the scanner packs them (in bytes).
struct ReadPlan {
    std::vector<StepScanner::Range> ranges;
    std::vector<std::int64_t> source;
};

// Needs a non-empty parameter list and ascending locations. A location starting more than
// kJoinGapBytes past the current range opens a new one, and packed then advances by the finished
// range's size. Example with 10 parameters, parameters {2, 5} and locations {0, 1, 500}: span is
// 16; location 0 opens {12, 16}, location 1 at 52 extends it to {12, 56}, and location 500 at
// 20012 opens {20012, 16}; source is 0, 12, 40, 52, 56, 68.
ReadPlan PlanReads(const ResultFileReader::Selection& selection, std::int64_t parameters) {
    const int first = selection.parameters.front();
    const std::int64_t span = 4 * (selection.parameters.back() - first + 1);
    ReadPlan plan;
    std::int64_t packed = 0;
    for (int location : selection.locations) {
        std::int64_t start = 4 + 4 * (location * parameters + first);
        std::vector<StepScanner::Range>& ranges = plan.ranges;
        if (ranges.empty() || start - (ranges.back().offset + ranges.back().size) > kJoinGapBytes) {
            packed += ranges.empty() ? 0 : ranges.back().size;
            ranges.push_back({start, 0});
        }
        // Measured from the range start, so the gap bytes between joined locations are read and
        // then skipped.
        ranges.back().size = start + span - ranges.back().offset;
        for (int parameter : selection.parameters) {
            plan.source.push_back(packed + start - ranges.back().offset + 4 * (parameter - first));
        }
    }
    return plan;
}

// Copies the bytes because source offsets need not be aligned for a float.
float FloatAt(const char* bytes) {
    float value;
    std::memcpy(&value, bytes, 4);
    return value;
}

}  // namespace

// A missing file and other open failures give different codes; long ids from the companion replace
// the cut ids in the header lists.
std::unique_ptr<ResultFileReader> ResultFileReader::Open(const std::string& path) {
    platform::RandomAccessFile::OpenError error;
    std::unique_ptr<platform::RandomAccessFile> file = platform::RandomAccessFile::Open(path, error);
    if (!file) {
        if (error == platform::RandomAccessFile::OpenError::NotFound) {
            throw Failure(ResultCode::FileNotFound, "File not found");
        }
        throw Failure(ResultCode::FileAccess, "Path/File access error");
    }
    ResultFileHeader header = DecodeResultFileHeader(*file);
    ApplyLongIds(path, header.locations, header.parameters);
    return std::unique_ptr<ResultFileReader>(new ResultFileReader(std::move(file), std::move(header)));
}

ResultFileReader::ResultFileReader(std::unique_ptr<platform::RandomAccessFile> file, ResultFileHeader header)
    : file_(std::move(file)), header_(std::move(header)) {}

ResultFileReader::~ResultFileReader() = default;

// Example: 3 units with a unit of 3600 seconds give T0 + 10800.
Timestamp ResultFileReader::TimeAt(const char* bytes) const {
    std::int32_t units;
    std::memcpy(&units, bytes, 4);
    return header_.t0 + Timestamp{units} * header_.timeUnit;
}

// Reads only the first four bytes of each step, and does so once; later calls return the cache.
const std::vector<Timestamp>& ResultFileReader::Times() {
    if (!timesRead_) {
        std::vector<std::int64_t> steps = AllSteps(header_.steps);
        std::vector<Timestamp> times(steps.size());
        StepScanner::Range time{0, 4};
        StepScanner(*file_, header_.DataOffset(), header_.StepBytes())
            .Scan(steps, {&time, 1}, [&](std::size_t i, const char* bytes) { times[i] = TimeAt(bytes); });
        times_ = std::move(times);
        timesRead_ = true;
    }
    return times_;
}

// Without a time filter no time is read. Otherwise each step whose time equals a filter entry is
// kept, so steps with equal times in the file are all selected.
ResultFileReader::Selection ResultFileReader::Select(const ResultFilter& filter) {
    Selection selection{
        Matching(header_.locations, filter.locations), Matching(header_.parameters, filter.parameters), {}};
    if (filter.times.empty()) {
        selection.steps = AllSteps(header_.steps);
        return selection;
    }
    std::unordered_set<Timestamp> wanted(filter.times.begin(), filter.times.end());
    const std::vector<Timestamp>& times = Times();
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (wanted.contains(times[i])) {
            selection.steps.push_back(static_cast<std::int64_t>(i));
        }
    }
    return selection;
}

// Select gives distinct positions, so equal sizes mean everything is selected; the whole-file path
// also caches the times.
void ResultFileReader::ReadValues(const Selection& selection, ValueBlock& block) {
    if (selection.locations.size() == header_.locations.size() &&
        selection.parameters.size() == header_.parameters.size() &&
        static_cast<std::int64_t>(selection.steps.size()) == header_.steps) {
        ReadAll(block);
        return;
    }
    block.Reshape(static_cast<int>(selection.locations.size()), static_cast<int>(selection.parameters.size()),
                  static_cast<int>(selection.steps.size()));
    if (selection.locations.empty() || selection.parameters.empty() || selection.steps.empty()) {
        return;
    }
    ReadPlan plan = PlanReads(selection, static_cast<std::int64_t>(header_.parameters.size()));
    StepScanner(*file_, header_.DataOffset(), header_.StepBytes())
        .Scan(selection.steps, plan.ranges, [&](std::size_t i, const char* bytes) {
            // Block steps are 1-based. Values go in location by location, the order in which
            // plan.source was built.
            float* into = block.Step(static_cast<int>(i) + 1).data();
            for (std::int64_t at : plan.source) {
                *into++ = FloatAt(bytes + at);
            }
        });
}

// timesRead_ is set only after every read has succeeded, so a Failure midway leaves Times to read
// the times again.
void ResultFileReader::ReadAll(ValueBlock& block) {
    block.Reshape(static_cast<int>(header_.locations.size()), static_cast<int>(header_.parameters.size()),
                  static_cast<int>(header_.steps));
    times_.resize(static_cast<std::size_t>(header_.steps));
    if (header_.StepBytes() <= StepScanner::kSmallStepBytes) {
        ReadAllInChunks(block);
    } else {
        ReadAllDirectly(block);
    }
    timesRead_ = true;
}

void ResultFileReader::ReadAllInChunks(ValueBlock& block) {
    // Zero when there are no locations or parameters, so a step is only its time.
    const std::size_t valueBytes = static_cast<std::size_t>(header_.StepBytes() - 4);
    StepScanner::Range whole{0, header_.StepBytes()};
    StepScanner(*file_, header_.DataOffset(), header_.StepBytes())
        .Scan(AllSteps(header_.steps), {&whole, 1}, [&](std::size_t i, const char* bytes) {
            times_[i] = TimeAt(bytes);
            if (valueBytes > 0) {
                std::memcpy(block.Step(static_cast<int>(i) + 1).data(), bytes + 4, valueBytes);
            }
        });
}

// Steps lie back to back, each a time followed by values in block order, so one scatter read fills
// up to kStepsPerDirectRead steps with two buffers per step. Example: 1200 steps take reads of
// 512, 512 and 176 steps.
void ResultFileReader::ReadAllDirectly(ValueBlock& block) {
    const std::int64_t steps = header_.steps;
    std::vector<char> units(static_cast<std::size_t>(4 * steps));
    std::vector<platform::RandomAccessFile::Buffer> buffers;
    for (std::int64_t first = 0; first < steps; first += kStepsPerDirectRead) {
        buffers.clear();
        for (std::int64_t s = first; s < std::min(steps, first + kStepsPerDirectRead); ++s) {
            std::span<float> values = block.Step(static_cast<int>(s) + 1);
            buffers.push_back({&units[static_cast<std::size_t>(4 * s)], 4});
            buffers.push_back({values.data(), values.size_bytes()});
        }
        if (!file_->ReadAt(header_.DataOffset() + first * header_.StepBytes(), buffers)) {
            throw Failure(ResultCode::FileAccess, "The result file cannot be read");
        }
    }
    for (std::size_t i = 0; i < times_.size(); ++i) {
        times_[i] = TimeAt(&units[4 * i]);
    }
}

}  // namespace vld
