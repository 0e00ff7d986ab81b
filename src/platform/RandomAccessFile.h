#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vld::platform {

// A file opened for reading at explicit offsets (no shared position), so a reader can fetch exactly
// the bytes it needs: one value per time step of a large result file, or long runs into many buffers.
class RandomAccessFile {
  public:
    enum class OpenError { None, NotFound, Denied };

    // One destination of a scattered read.
    struct Buffer {
        void* data;
        std::size_t size;
    };

    // Null with error set when the path cannot be opened as a plain file. The path is looked up like
    // the other file operations do (ResolveCase).
    static std::unique_ptr<RandomAccessFile> Open(const std::string& path, OpenError& error);

    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    // The size when the file was opened.
    std::int64_t Size() const { return size_; }

    // Fills the buffer from the offset on; false when the file ends before the buffer is full or the
    // read fails.
    bool ReadAt(std::int64_t offset, void* data, std::size_t size) const;
    // Fills the buffers one after the other from consecutive bytes of the file, with as few system
    // calls as the system allows; false as above.
    bool ReadAt(std::int64_t offset, std::span<const Buffer> buffers) const;

  private:
    RandomAccessFile(int descriptor, std::int64_t size) : descriptor_(descriptor), size_(size) {}

    int descriptor_;
    std::int64_t size_;
};

}  // namespace vld::platform
