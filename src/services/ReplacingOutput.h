#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/ReplacingFile.h"

namespace vld {

// A replacing file for path; throws Failure 75 naming the path and the reason when it cannot be created.
std::unique_ptr<platform::ReplacingFile> CreateReplacingFile(const std::string& path);
// Renames the complete file over its path; throws Failure 75 when that fails.
void CommitReplacingFile(platform::ReplacingFile& file, const std::string& path);

// A text output streamed into a temporary file beside path and renamed over it by Commit, so the old
// file stays whole until the new one is complete; without Commit the temporary file goes again. The
// text is written as it comes, never gathered in memory. Throws Failure 75 when the file cannot be
// created, written or renamed.
class ReplacingOutput {
  public:
    explicit ReplacingOutput(const std::string& path);

    std::ostream& Stream() { return stream_; }
    void Commit();

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(platform::ReplacingFile& file) : file_(file) {}
        bool failed = false;

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

      private:
        platform::ReplacingFile& file_;
    };

    std::string path_;
    std::unique_ptr<platform::ReplacingFile> file_;
    Buffer buffer_;
    std::ostream stream_;
};

}  // namespace vld
