#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace vld {

// The companion file of a PI file holds the values of its series as raw 4-byte little-endian IEEE
// singles, with no header: the values of series 1, then those of series 2, and so on in document
// order. How many values a series has follows from its header (start, end and time step).
//
// Its path: the PI file's folder, the PI file's name up to its first ".", and ".bin".
std::string PiCompanionPath(const std::string& piPath);

// Reads the companion file series after series.
class PiCompanionReader {
  public:
    // True when the file exists and holds at least one byte.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_.is_open(); }
    void Close();

    // Reads count values at the read position and moves it on. Throws Failure 62 when the file holds
    // fewer values than asked for, so no allocation ever depends on a header alone.
    std::int64_t RemainingValues() const { return (size_ - (position_ - 1)) / 4; }
    void Read(float* values, std::int64_t count);

    // The 1-based byte position of the next value.
    std::int64_t Position() const { return position_; }

  private:
    std::ifstream file_;
    std::int64_t size_ = 0;
    std::int64_t position_ = 1;
};

}  // namespace vld
