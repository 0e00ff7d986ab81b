#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vld::platform {

// New content for a path, streamed into a temporary file beside it and renamed over the path only
// when complete, so neither a failure nor a crash leaves half a file under the path's name. Files
// too large to build in memory are written this way.
class ReplacingFile {
  public:
    // Null when the temporary file cannot be created; error receives the reason. The path is looked up
    // like the other file operations do (ResolveCase), so an existing file is replaced whatever the
    // letter case of its name.
    static std::unique_ptr<ReplacingFile> Create(const std::string& path, std::string& error);

    // Removes the temporary file unless Commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool Write(const void* data, std::size_t size);
    // Writes the pieces in order, straight from where they lie: text held in pieces is not copied first.
    bool Write(std::span<const std::string_view> pieces);
    // Writes what is buffered, closes the file and renames it over the path.
    bool Commit(std::string& error);

  private:
    ReplacingFile(int descriptor, std::string path, std::string temporary);
    bool Drain();

    int descriptor_;
    std::string path_;
    std::string temporary_;
    std::vector<char> buffer_;
    bool committed_ = false;
};

// Forces the file's bytes to stable storage; false when it cannot be opened or synced. The path is
// looked up like the other file operations do.
bool SyncFileToDisk(const std::string& path);

}  // namespace vld::platform
