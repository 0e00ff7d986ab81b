#pragma once

#include <string>

namespace vld {

// "vldbatch_error.txt" in the directory the program was started in: where the errors go that find no
// diagnostics file. Its path is fixed at start, because during a run the case manager's work directory
// is current.
class ErrorFile {
  public:
    explicit ErrorFile(const std::string& startDirectory);

    const std::string& Path() const { return path_; }
    // Each start begins without the lines of an earlier one.
    void Clear() const;
    // A line on standard error and in the file.
    void Report(const std::string& line) const;

  private:
    std::string path_;
};

}  // namespace vld
