#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vld::platform {

// A file of this process only, under a unique name in the temporary folder (TMPDIR, else TEMP, else
// /tmp), written at its end and read at any offset. It is removed when the object is released, and
// at once when it cannot be made whole, so no scratch file is ever left behind.
class ScratchFile {
  public:
    // Null with error set when no such file can be created; the name starts with stem.
    static std::unique_ptr<ScratchFile> Create(const std::string& stem, std::string& error);

    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path_; }
    // Appends the bytes; false when they could not all be written.
    bool Append(const void* data, std::size_t size);
    // Fills the buffer from the offset on; false when the file ends before it is full.
    bool ReadAt(std::int64_t offset, void* data, std::size_t size) const;

  private:
    ScratchFile(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}

    int descriptor_;
    std::string path_;
};

}  // namespace vld::platform
