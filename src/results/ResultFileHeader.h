#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "results/ResultData.h"

namespace vld {

namespace platform {
class RandomAccessFile;
}

// The part of a result file before its time steps (the byte layout is described in
// ResultFileReader.h), with the number of steps that follows from the file's size.
struct ResultFileHeader {
    static constexpr int kTitleLineBytes = 40;
    static constexpr int kTitleBytes = 4 * kTitleLineBytes;
    static constexpr int kIdBytes = 20;
    static constexpr int kMaxTimeUnit = 99999999;  // the 8 characters of "scu="
    // The four digits of the year in the T0 line: 0000-01-01 00:00:00 to 9999-12-31 23:59:59.
    static constexpr Timestamp kFirstTime = -62167219200;
    static constexpr Timestamp kLastTime = 253402300799;

    TitleLines titles;
    Timestamp t0 = 0;
    int timeUnit = 1;  // seconds per unit of the step times
    std::vector<std::string> parameters;
    std::vector<std::string> locations;
    std::int64_t steps = 0;

    // Where the first time step starts, and the bytes of one step: its time and all its values.
    std::int64_t DataOffset() const;
    std::int64_t StepBytes() const;
};

// The header bytes of a new file; throws Failure TimeOutOfRange when T0 or the unit cannot be
// written. Ids longer than 20 characters are cut.
std::string EncodeResultFileHeader(const ResultFileHeader& header);

// Reads and checks the header of an opened file; throws Failure with a ResultCode number when the
// file does not follow the layout or ends early.
ResultFileHeader DecodeResultFileHeader(const platform::RandomAccessFile& file);

}  // namespace vld
