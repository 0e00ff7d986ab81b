/*
 * Writes a result file in one pass. Begin writes the header into a replacing file, and AppendStep
 * adds one encoded time and its values per step. Finish commits the file and then hands the ids to
 * WriteLongIds. ChooseTimeUnit picks a unit for callers that hold all times at once.
 */
#include "results/ResultFileWriter.h"

#include <cstdint>
#include <limits>
#include <numeric>

#include "base/Failure.h"
#include "platform/ReplacingFile.h"
#include "results/LongIdCompanion.h"
#include "results/ResultCodes.h"
#include "results/ResultFileHeader.h"

namespace vld {

namespace {

void Write(platform::ReplacingFile& file, const void* data, std::size_t size) {
    if (!file.Write(data, size)) {
        throw Failure(ResultCode::FileAccess, "The result file cannot be written");
    }
}

// A divisor of value that is at most limit.
std::int64_t DivisorAtMost(std::int64_t value, std::int64_t limit) {
    // Divides out factors from the smallest up until value is within limit. Once factor squared
    // exceeds a value still above limit, that value is prime, so 1 is returned. Examples with
    // limit 100: 360 gives 90; 202 gives 101 and then 1; 0 stays 0.
    for (std::int64_t factor = 2; value > limit; ++factor) {
        while (value % factor == 0 && value > limit) {
            value /= factor;
        }
        if (factor * factor > value && value > limit) {
            value = 1;  // value is a prime above the limit
        }
    }
    return value;
}

}  // namespace

ResultFileWriter::ResultFileWriter() = default;
ResultFileWriter::~ResultFileWriter() = default;

int ResultFileWriter::Begin(const std::string& path, const TitleLines& titles,
                            std::vector<std::string> locations, std::vector<std::string> parameters,
                            Timestamp t0, int timeUnit) {
    return ResultCode::CodeOf([&] {
        // file_ is set only after the header is written, so a failed Begin leaves no open file;
        // AppendStep and Finish then return NotRegistered.
        file_.reset();
        // The step count is 0 because the reader derives it from the file size.
        ResultFileHeader header{titles, t0, timeUnit, std::move(parameters), std::move(locations), 0};
        std::string bytes = EncodeResultFileHeader(header);
        path_ = path;
        std::string error;
        auto file = platform::ReplacingFile::Create(path_, error);
        if (!file) {
            throw Failure(ResultCode::FileAccess, error);
        }
        Write(*file, bytes.data(), bytes.size());
        file_ = std::move(file);
        locations_ = std::move(header.locations);
        parameters_ = std::move(header.parameters);
        t0_ = t0;
        timeUnit_ = timeUnit;
        return ResultCode::Ok;
    });
}

int ResultFileWriter::AppendStep(Timestamp time, std::span<const float> values) {
    return ResultCode::CodeOf([&] {
        if (!file_) {
            return ResultCode::NotRegistered;
        }
        if (values.size() != locations_.size() * parameters_.size()) {
            return ResultCode::BadDimensions;
        }
        // Example: with t0 at 0 and a unit of 3600, 7200 is accepted as 2 units, but 5400 is
        // refused because it leaves 1800 seconds.
        Timestamp units = (time - t0_) / timeUnit_;
        if ((time - t0_) % timeUnit_ != 0 || units < std::numeric_limits<std::int32_t>::min() ||
            units > std::numeric_limits<std::int32_t>::max()) {
            return ResultCode::TimeOutOfRange;
        }
        auto stored = static_cast<std::int32_t>(units);
        Write(*file_, &stored, sizeof stored);
        Write(*file_, values.data(), values.size_bytes());
        return ResultCode::Ok;
    });
}

int ResultFileWriter::Finish() {
    return ResultCode::CodeOf([&] {
        if (!file_) {
            return ResultCode::NotRegistered;
        }
        std::string error;
        bool committed = file_->Commit(error);
        // Dropped whether or not the commit worked, so a failed Finish cannot be continued, and
        // the companion is written only for a committed file.
        file_.reset();
        if (!committed) {
            throw Failure(ResultCode::FileAccess, error);
        }
        WriteLongIds(path_, locations_, parameters_);
        return ResultCode::Ok;
    });
}

// Takes the std::gcd of the offsets: times t0, t0 + 3600 and t0 + 5400 give 1800 before the limit
// applies. With no times, or all at t0, it stays 0 and 1 is returned.
int ChooseTimeUnit(Timestamp t0, std::span<const Timestamp> times) {
    std::int64_t unit = 0;
    for (Timestamp time : times) {
        unit = std::gcd(unit, time - t0);
    }
    unit = DivisorAtMost(unit, ResultFileHeader::kMaxTimeUnit);
    return unit == 0 ? 1 : static_cast<int>(unit);
}

}  // namespace vld
