/*
 * Streams new content into a uniquely named temporary file beside the target and renames it over
 * the target in Commit. The destructor closes the descriptor and removes the temporary unless
 * Commit succeeded. Small writes gather in buffer_, and Drain empties it before any direct write,
 * so bytes reach the file in the order of the calls.
 */
#include "platform/ReplacingFile.h"

#include "platform/FileSystem.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace vld::platform {

namespace {

// Small writes are gathered into blocks of this size; larger ones go straight to the file, and so do
// pieces of kDirectSize or more: a copy of those would cost fresh memory pages for a few saved calls.
constexpr std::size_t kBlockSize = 1 << 20;
// 64 KiB: a piece this large skips the buffer even when it would fit.
constexpr std::size_t kDirectSize = 64 << 10;

std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char suffix[40];
    // The name joins the process id, a random seed drawn once per process and a counter, all in
    // hex, so parallel processes and threads seldom collide.
    std::snprintf(suffix, sizeof suffix, ".%x%x%x.$$$", static_cast<unsigned>(::getpid()), seed, ++counter);
    return path + suffix;
}

bool WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::unique_ptr<ReplacingFile> ReplacingFile::Create(const std::string& path, std::string& error) {
    std::string native = ResolveCase(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = TemporaryName(native);
        // O_EXCL fails with EEXIST when the name is taken; the loop then tries a fresh name, up to
        // 100 times.
        int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            return std::unique_ptr<ReplacingFile>(new ReplacingFile(descriptor, native, temporary));
        }
        // Any error other than a taken name will not go away with another name, so it ends the
        // attempt.
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return nullptr;
        }
    }
    error = "no free temporary file name beside " + native;
    return nullptr;
}

ReplacingFile::ReplacingFile(int descriptor, std::string path, std::string temporary)
    : descriptor_(descriptor), path_(std::move(path)), temporary_(std::move(temporary)) {
    // Reserving the full block means gathering small writes never reallocates.
    buffer_.reserve(kBlockSize);
}

ReplacingFile::~ReplacingFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    // Without a successful rename, the temporary file is removed and the target keeps its old
    // content.
    if (!committed_) {
        ::unlink(temporary_.c_str());
    }
}

bool ReplacingFile::Drain() {
    bool ok = WriteAll(descriptor_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok;
}

bool ReplacingFile::Write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    // Example: with 1,040,000 bytes buffered, a 10,000-byte write would reach 1,050,000, above
    // 1,048,576, so the buffer is drained and the piece is written directly.
    if (size < kDirectSize && buffer_.size() + size <= kBlockSize) {
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        return true;
    }
    // Drain clears the buffer even when it fails; a false here leaves the file's content
    // incomplete.
    return Drain() && WriteAll(descriptor_, bytes, size);
}

bool ReplacingFile::Write(std::span<const std::string_view> pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const std::string_view piece : pieces) {
        if (!piece.empty()) {
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
        }
    }
    // Buffered bytes must reach the file before the pieces, or the order would change.
    if (!Drain()) {
        return false;
    }
    for (std::size_t first = 0; first < vectors.size();) {
        // One writev takes at most IOV_MAX pieces; later passes continue from first.
        const int count = static_cast<int>(std::min<std::size_t>(vectors.size() - first, IOV_MAX));
        const ssize_t written = ::writev(descriptor_, vectors.data() + first, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // A write may stop anywhere: past the pieces it took whole, and into the one it took in part.
        auto left = static_cast<std::size_t>(written);
        // Example: pieces of 3, 5 and 4 bytes with 6 written: the 3-byte piece is done, and the
        // 5-byte one moves on 3 with 2 left.
        for (; left > 0 && left >= vectors[first].iov_len; ++first) {
            left -= vectors[first].iov_len;
        }
        if (left > 0) {
            vectors[first].iov_base = static_cast<char*>(vectors[first].iov_base) + left;
            vectors[first].iov_len -= left;
        }
    }
    return true;
}

bool ReplacingFile::Commit(std::string& error) {
    bool ok = Drain();
    // errno is taken before close can change it, so a failed drain reports its own reason.
    int reason = errno;
    if (::close(descriptor_) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    // Set to -1 whatever happened, so the destructor never closes the descriptor a second time.
    descriptor_ = -1;
    if (!ok) {
        error = std::strerror(reason);
        return false;
    }
    // rename replaces an existing file at the path in one step; on failure the temporary file
    // stays until the destructor removes it.
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Only now does the destructor leave the file in place.
    committed_ = true;
    return true;
}

// Opens the file read-only just to get a descriptor for fsync.
bool SyncFileToDisk(const std::string& path) {
    int descriptor = ::open(ResolveCase(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    bool ok = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return ok;
}

}  // namespace vld::platform
