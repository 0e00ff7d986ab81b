#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RandomAccessFile.h"
#include "platform/ReplacingFile.h"

namespace vld {

// The companion file of a PI file holds the values of its series as raw 4-byte little-endian IEEE
// singles, with no header: the values of series 1, then those of series 2, and so on in document
// order. How many values a series has follows from its header (start, end and time step).
//
// Its path, as PI files are exchanged: the PI file's path with the last extension of its name replaced
// by ".bin" ("a.b.xml" has "a.b.bin"). This is the name written.
std::string PiCompanionPath(const std::string& piPath);

// The names a reader tries, in order: PiCompanionPath, then the PI file's name up to its first "."
// with ".bin" ("a.bin" for "a.b.xml"), the form files of older exchanges use. One name when both are
// the same.
std::vector<std::string> PiCompanionCandidates(const std::string& piPath);

// Appends the values of one series to a companion file being written; they are put in the file's byte
// order on the way. Throws Failure 75 when the write fails.
void AppendCompanionValues(platform::ReplacingFile& file, std::vector<float>& values);

// Reads the companion file series after series.
class PiCompanionReader {
  public:
    // Opens the first of the paths that exists and holds at least one byte; false when none does.
    bool Open(const std::vector<std::string>& paths);
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    void Close();

    std::int64_t RemainingValues() const { return (file_ ? file_->Size() - (position_ - 1) : 0) / 4; }
    // Reads count values at the read position and moves it on. Throws Failure 62 when the file holds
    // fewer values than asked for; callers check RemainingValues before they make room for them.
    void Read(float* values, std::int64_t count);

  private:
    std::unique_ptr<platform::RandomAccessFile> file_;
    std::string path_;
    std::int64_t position_ = 1;
};

}  // namespace vld
