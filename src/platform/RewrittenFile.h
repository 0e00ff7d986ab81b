#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vld::platform {

// A small working file that gets new content many times in a row, such as a table passed on through a
// fixed file name: it stays open, and each content is written over the last from the start with the
// rest cut off. A new file and a rename for each content would cost the file system far more than the
// bytes, and a half-written working file harms no one. Closed when released.
class RewrittenFile {
  public:
    // Null with error set when the file cannot be opened or created.
    static std::unique_ptr<RewrittenFile> Open(const std::string& path, std::string& error);

    ~RewrittenFile();
    RewrittenFile(const RewrittenFile&) = delete;
    RewrittenFile& operator=(const RewrittenFile&) = delete;

    // Makes content the whole file; false with error set when it cannot be written.
    bool Replace(std::string_view content, std::string& error);

  private:
    explicit RewrittenFile(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace vld::platform
