/*
 * Opens a file for writing without truncating it. Replace writes the whole content from offset 0
 * with pwrite and then cuts the file to the new length, so the same open descriptor serves every
 * rewrite.
 */
#include "platform/RewrittenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"

namespace vld::platform {

std::unique_ptr<RewrittenFile> RewrittenFile::Open(const std::string& path, std::string& error) {
    const int descriptor = ::open(ResolveCase(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<RewrittenFile>(new RewrittenFile(descriptor));
}

RewrittenFile::~RewrittenFile() {
    ::close(descriptor_);
}

bool RewrittenFile::Replace(std::string_view content, std::string& error) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written =
            ::pwrite(descriptor_, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of 0 bytes sets its own message, since errno does not describe it.
            error = written < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    // This removes the tail left over from longer old content: old 100 bytes and new 60 leaves 60.
    if (::ftruncate(descriptor_, static_cast<off_t>(content.size())) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace vld::platform
