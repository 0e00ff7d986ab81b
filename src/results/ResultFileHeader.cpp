/*
 * Encodes and decodes the fixed header of a result file. The header holds three 40-byte title
 * lines, then a 40-byte T0 line with the time origin and seconds per unit. Next come the parameter
 * and location counts as raw 32-bit integers and the 20-byte parameter names, and for each
 * location a 32-bit number and its 20-byte id. Time steps follow, each a 4-byte time plus 4 bytes
 * per location-parameter pair. Decoding checks each count and length against the file size before
 * reading, and derives the step count from the bytes left.
 */
#include "results/ResultFileHeader.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "base/Failure.h"
#include "platform/RandomAccessFile.h"
#include "results/ResultCodes.h"

namespace vld {

// Counts and numbers are copied between memory and file byte for byte, so the file's little-endian
// layout only matches a little-endian host.
static_assert(std::endian::native == std::endian::little, "result files are read and written in place");

namespace {

constexpr std::int64_t kTitleLineBytes = ResultFileHeader::kTitleLineBytes;
constexpr std::int64_t kTitleBytes = ResultFileHeader::kTitleBytes;
constexpr std::int64_t kIdBytes = ResultFileHeader::kIdBytes;
constexpr std::int64_t kCountsBytes = 8;
// The 4 bytes are the location's number, which comes before its id.
constexpr std::int64_t kLocationBytes = 4 + kIdBytes;
// More values per step than any real file holds; keeps all offset arithmetic far from overflow.
constexpr std::int64_t kMaxValuesPerStep = std::int64_t{1} << 40;

// Cutting before padding makes every field exactly width bytes, whether text is shorter or longer.
std::string Padded(const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

std::string Trimmed(const char* bytes, std::size_t width) {
    std::string text(bytes, width);
    // Trailing blanks and NULs are dropped and leading ones kept; an all-blank field gives "".
    std::size_t end = text.find_last_not_of(std::string(" \0", 2));
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void AppendInt32(std::string& bytes, std::int32_t value) {
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.append(raw, 4);
}

std::int32_t Int32At(const char* bytes) {
    std::int32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

std::string T0Line(Timestamp t0, int timeUnit) {
    // The range keeps the year to four digits and the unit to the eight of %8d, so the line has
    // exactly 40 characters: the unit fills offsets 30 to 37 and "s)" ends at 39.
    if (t0 < ResultFileHeader::kFirstTime || t0 > ResultFileHeader::kLastTime || timeUnit < 1 ||
        timeUnit > ResultFileHeader::kMaxTimeUnit) {
        throw Failure(ResultCode::TimeOutOfRange, "Time cannot be written in a result file");
    }
    DateTimeParts p = SplitTimestamp(t0);
    char line[64];
    std::snprintf(line, sizeof line, "T0: %04d.%02d.%02d %02d:%02d:%02d  (scu=%8ds)", p.year, p.month, p.day,
                  p.hour, p.minute, p.second, timeUnit);
    return line;
}

// The number in bytes [from, from + width), blanks before it allowed; -1 when there is none.
long NumberIn(const std::string& line, std::size_t from, std::size_t width) {
    long value = -1;
    // Blanks may only come before the digits: "   42" gives 42, while " 4 2", "4x" and all blanks
    // give -1.
    for (std::size_t i = from; i < from + width; ++i) {
        char c = line[i];
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        } else if (c != ' ' || value >= 0) {
            return -1;
        }
    }
    return value;
}

void ParseT0Line(const std::string& line, ResultFileHeader& header) {
    auto fails = [&](std::size_t at, const char* text) {
        return line.compare(at, std::strlen(text), text) != 0;
    };
    // These offsets are where the format of T0Line puts its fixed characters.
    if (fails(0, "T0: ") || fails(8, ".") || fails(11, ".") || fails(14, " ") || fails(17, ":") ||
        fails(20, ":") || fails(23, "  (scu=") || fails(38, "s)")) {
        throw Failure(ResultCode::NotAResultFile, "No time origin in the result file header");
    }
    DateTimeParts p{static_cast<int>(NumberIn(line, 4, 4)),  static_cast<int>(NumberIn(line, 9, 2)),
                    static_cast<int>(NumberIn(line, 12, 2)), static_cast<int>(NumberIn(line, 15, 2)),
                    static_cast<int>(NumberIn(line, 18, 2)), static_cast<int>(NumberIn(line, 21, 2))};
    long unit = NumberIn(line, 30, 8);
    // The -1 that NumberIn gives for a field without digits fails these bounds too, so such a line
    // is refused.
    if (p.year < 0 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31 || p.hour < 0 || p.hour > 23 ||
        p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59 || unit < 1) {
        throw Failure(ResultCode::NotAResultFile, "Invalid time origin in the result file header");
    }
    header.t0 = MakeTimestamp(p);
    header.timeUnit = static_cast<int>(unit);
}

void ReadOrFail(const platform::RandomAccessFile& file, std::int64_t offset, std::string& bytes) {
    if (!file.ReadAt(offset, bytes.data(), bytes.size())) {
        throw Failure(ResultCode::FileAccess, "The result file cannot be read");
    }
}

std::int64_t CountSteps(const ResultFileHeader& header, std::int64_t fileSize) {
    std::int64_t dataBytes = fileSize - header.DataOffset();
    // A file that ends right after its header has no steps.
    if (dataBytes == 0) {
        return 0;
    }
    // With 3 locations and 2 parameters a step is 28 bytes, so 84 data bytes give 3 steps, while
    // 90 give Truncated.
    if (header.StepBytes() > dataBytes || dataBytes % header.StepBytes() != 0) {
        throw Failure(ResultCode::Truncated, "The result file ends inside a time step");
    }
    std::int64_t steps = dataBytes / header.StepBytes();
    if (steps > INT32_MAX) {
        throw Failure(ResultCode::NotAResultFile, "Too many time steps in the result file");
    }
    return steps;
}

}  // namespace

std::int64_t ResultFileHeader::DataOffset() const {
    // With 2 parameters and 3 locations the steps start at 160 + 8 + 40 + 72 = 280.
    return kTitleBytes + kCountsBytes + kIdBytes * static_cast<std::int64_t>(parameters.size()) +
           kLocationBytes * static_cast<std::int64_t>(locations.size());
}

std::int64_t ResultFileHeader::StepBytes() const {
    return 4 + 4 * static_cast<std::int64_t>(locations.size()) * static_cast<std::int64_t>(parameters.size());
}

std::string EncodeResultFileHeader(const ResultFileHeader& header) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(header.DataOffset()));
    for (const std::string& title : header.titles) {
        bytes += Padded(title, kTitleLineBytes);
    }
    bytes += Padded(T0Line(header.t0, header.timeUnit), kTitleLineBytes);
    // The parameter count comes before the location count, in the same order as the lists that
    // follow.
    AppendInt32(bytes, static_cast<std::int32_t>(header.parameters.size()));
    AppendInt32(bytes, static_cast<std::int32_t>(header.locations.size()));
    for (const std::string& name : header.parameters) {
        bytes += Padded(name, kIdBytes);
    }
    for (std::size_t i = 0; i < header.locations.size(); ++i) {
        // Locations are numbered from 1; DecodeResultFileHeader skips these numbers without
        // checking them.
        AppendInt32(bytes, static_cast<std::int32_t>(i + 1));
        bytes += Padded(header.locations[i], kIdBytes);
    }
    return bytes;
}

ResultFileHeader DecodeResultFileHeader(const platform::RandomAccessFile& file) {
    std::int64_t size = file.Size();
    if (size < kTitleBytes + kCountsBytes) {
        throw Failure(ResultCode::Truncated, "The result file ends inside its header");
    }
    std::string fixed(kTitleBytes + kCountsBytes, '\0');
    ReadOrFail(file, 0, fixed);
    ResultFileHeader header;
    for (int i = 0; i < 3; ++i) {
        header.titles[i] = Trimmed(fixed.data() + i * kTitleLineBytes, kTitleLineBytes);
    }
    ParseT0Line(fixed.substr(3 * kTitleLineBytes, kTitleLineBytes), header);
    // The counts are read as 32-bit and widened, so their product cannot overflow before it is
    // checked against kMaxValuesPerStep.
    std::int64_t parameters = Int32At(fixed.data() + kTitleBytes);
    std::int64_t locations = Int32At(fixed.data() + kTitleBytes + 4);
    if (parameters < 0 || locations < 0 || parameters * locations > kMaxValuesPerStep) {
        throw Failure(ResultCode::NotAResultFile, "Invalid counts in the result file header");
    }
    std::int64_t idBytes = kIdBytes * parameters + kLocationBytes * locations;
    // The length is checked against the file before the buffer is made, so an oversized count
    // fails as Truncated instead of allocating a buffer larger than the file.
    if (kTitleBytes + kCountsBytes + idBytes > size) {
        throw Failure(ResultCode::Truncated, "The result file ends inside its header");
    }
    std::string ids(static_cast<std::size_t>(idBytes), '\0');
    ReadOrFail(file, kTitleBytes + kCountsBytes, ids);
    for (std::int64_t i = 0; i < parameters; ++i) {
        header.parameters.push_back(Trimmed(ids.data() + i * kIdBytes, kIdBytes));
    }
    const char* locationIds = ids.data() + parameters * kIdBytes;
    for (std::int64_t i = 0; i < locations; ++i) {
        header.locations.push_back(Trimmed(locationIds + i * kLocationBytes + 4, kIdBytes));
    }
    // This comes last because DataOffset and StepBytes depend on the filled lists.
    header.steps = CountSteps(header, size);
    return header;
}

}  // namespace vld
