/*
 * Creates a uniquely named file in the temporary folder, appends bytes to its end, reads them back
 * at any offset, and closes and unlinks it in the destructor. Append writes at the descriptor's
 * own position, while ReadAt uses pread, which leaves that position alone, so reads between
 * appends never move where the next append lands.
 */
#include "platform/ScratchFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vld::platform {

namespace {

// An environment value counts only when it is set and non-empty, so the folder returned is never
// empty and Create may look at its last character.
std::string TemporaryFolder() {
    for (const char* name : {"TMPDIR", "TEMP"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "/tmp";
}

}  // namespace

std::unique_ptr<ScratchFile> ScratchFile::Create(const std::string& stem, std::string& error) {
    std::string folder = TemporaryFolder();
    if (folder.back() != '/') {
        folder += '/';
    }
    std::string name = folder + stem + ".XXXXXX";
    // mkostemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy;
    // the filled-in name then becomes the path the destructor unlinks.
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) {
        error = "cannot create a temporary file in " + folder + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ScratchFile>(new ScratchFile(descriptor, pattern.data()));
}

ScratchFile::~ScratchFile() {
    ::close(descriptor_);
    ::unlink(path_.c_str());
}

bool ScratchFile::Append(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(descriptor_, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes is taken as failure, so the loop cannot spin without making
        // progress.
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ScratchFile::ReadAt(std::int64_t offset, void* data, std::size_t size) const {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = ::pread(descriptor_, bytes, size, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A read of zero bytes means the file ended before the buffer was full.
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

}  // namespace vld::platform
