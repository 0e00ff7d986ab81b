#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "results/ResultData.h"
#include "results/ResultFileHeader.h"
#include "results/ResultFilter.h"

namespace vld {

namespace platform {
class RandomAccessFile;
}

// Reads a result file (".his"). The byte layout, all numbers little-endian:
//
//   offset              size        content
//   0                   160         title: four lines of 40 characters, blank-padded. Lines 1-3 are
//                                   the title lines of the writer; line 4 is the time origin
//                                   "T0: yyyy.mm.dd hh:mm:ss  (scu=" + the time unit in seconds
//                                   right-aligned in 8 characters + "s)"
//   160                 4           int32 P, the number of parameters
//   164                 4           int32 L, the number of locations
//   168                 20 * P      per parameter its name, blank-padded
//   168 + 20P           24 * L      per location an int32 number (1-based) and its id, blank-padded
//   D = 168 + 20P + 24L S * N       N time steps of S = 4 + 4LP bytes each: an int32 time in time
//                                   units since T0, then float32 values location by location, all
//                                   parameters of a location together (value (l, p) of a step at
//                                   4 + 4((l-1)P + (p-1)))
//
// N follows from the file size: (size - D) / S, which must divide evenly. Trailing blanks and zero
// bytes of titles and ids are not part of them. Ids longer than 20 characters are cut in the file and
// kept whole in a companion file (see LongIdCompanion.h), which the reader applies.
//
// Every reading routine throws Failure with a ResultCode number; ResultFileObject turns them into
// the codes of its calls.
class ResultFileReader {
  public:
    // 0-based positions of the selected locations, parameters and steps, in file order.
    struct Selection {
        std::vector<int> locations;
        std::vector<int> parameters;
        std::vector<std::int64_t> steps;
    };

    static std::unique_ptr<ResultFileReader> Open(const std::string& path);
    ~ResultFileReader();

    const ResultFileHeader& Header() const { return header_; }
    // The times of all steps, read once on first use.
    const std::vector<Timestamp>& Times();

    // What a filter matches, each list in file order; an empty filter list matches everything.
    Selection Select(const ResultFilter& filter);
    // The values of the selection into the block (reshaped, its memory reused), read with one read per
    // step and run of selected locations (and fewer for files with small steps).
    void ReadValues(const Selection& selection, ValueBlock& block);
    // All values into the block (reshaped, its memory reused), streamed in large reads straight into
    // it; also fills Times().
    void ReadAll(ValueBlock& block);

  private:
    ResultFileReader(std::unique_ptr<platform::RandomAccessFile> file, ResultFileHeader header);
    void ReadAllInChunks(ValueBlock& block);
    void ReadAllDirectly(ValueBlock& block);
    // The time of a step from its first four bytes.
    Timestamp TimeAt(const char* bytes) const;

    std::unique_ptr<platform::RandomAccessFile> file_;
    ResultFileHeader header_;
    std::vector<Timestamp> times_;
    bool timesRead_ = false;
};

}  // namespace vld
