/*
 * Reads a regular file at explicit offsets with preadv, so no read moves a shared position. Open
 * resolves the path's case, accepts only a regular file and records its size then. ReadAt turns
 * the caller's buffers into an iovec list, and Consume trims that list after each call until every
 * buffer is full.
 */
#include "platform/RandomAccessFile.h"

#include "platform/FileSystem.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace vld::platform {

namespace {

// Drops the bytes already read from the front of the list.
void Consume(std::vector<iovec>& pending, std::size_t& first, std::size_t bytes) {
    // Example: buffers of 4 and 6 bytes with 7 read: the first is used up, and the second moves on
    // 3 bytes with 3 left.
    while (bytes > 0) {
        iovec& front = pending[first];
        std::size_t used = std::min(bytes, front.iov_len);
        front.iov_base = static_cast<char*>(front.iov_base) + used;
        front.iov_len -= used;
        bytes -= used;
        if (front.iov_len == 0) {
            ++first;
        }
    }
    // Leaves first at the next buffer that still needs bytes, or at the end.
    while (first < pending.size() && pending[first].iov_len == 0) {
        ++first;
    }
}

}  // namespace

std::unique_ptr<RandomAccessFile> RandomAccessFile::Open(const std::string& path, OpenError& error) {
    int descriptor = ::open(ResolveCase(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        // A missing file or directory on the path is NotFound; every other failure is Denied.
        error = (errno == ENOENT || errno == ENOTDIR) ? OpenError::NotFound : OpenError::Denied;
        return nullptr;
    }
    struct stat status {};
    // Directories and devices are refused, so Size always comes from a plain file.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        error = OpenError::Denied;
        return nullptr;
    }
    error = OpenError::None;
    return std::unique_ptr<RandomAccessFile>(new RandomAccessFile(descriptor, status.st_size));
}

RandomAccessFile::~RandomAccessFile() {
    ::close(descriptor_);
}

bool RandomAccessFile::ReadAt(std::int64_t offset, void* data, std::size_t size) const {
    Buffer one{data, size};
    return ReadAt(offset, std::span<const Buffer>(&one, 1));
}

bool RandomAccessFile::ReadAt(std::int64_t offset, std::span<const Buffer> buffers) const {
    std::vector<iovec> pending;
    pending.reserve(buffers.size());
    for (const Buffer& buffer : buffers) {
        // Empty buffers are dropped, so a list of only empty ones succeeds without a system call.
        if (buffer.size > 0) {
            pending.push_back({buffer.data, buffer.size});
        }
    }
    std::size_t first = 0;
    while (first < pending.size()) {
        // At most IOV_MAX buffers go into one call; the loop takes the rest on a later pass.
        int count = static_cast<int>(std::min<std::size_t>(pending.size() - first, IOV_MAX));
        ssize_t got = ::preadv(descriptor_, &pending[first], count, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A read of 0 means the file ended before the buffers were full.
        if (got <= 0) {
            return false;
        }
        offset += got;
        Consume(pending, first, static_cast<std::size_t>(got));
    }
    return true;
}

}  // namespace vld::platform
