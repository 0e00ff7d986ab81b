/*
 * Takes an exclusive flock on a file without waiting, and keeps the descriptor open for as long as
 * the lock is wanted. TryLock first drops any lock this object holds, so one object never holds
 * two. Closing the descriptor, in Release or the destructor, is what gives the lock up.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vld::platform {

FileLock::~FileLock() {
    Release();
}

FileLock::Result FileLock::TryLock(const std::string& path, std::string& error) {
    Release();
    // Close-on-exec: a started program must not keep the lock alive after this process has ended.
    const int handle = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (handle < 0) {
        error = std::strerror(errno);
        return Result::Failed;
    }
    int result = 0;
    // flock is retried when a signal interrupts it. Only EWOULDBLOCK means another holder; every
    // other error is a plain failure.
    do {
        result = flock(handle, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int failure = errno;
        close(handle);
        error = std::strerror(failure);
        return failure == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    handle_ = handle;
    return Result::Taken;
}

void FileLock::Release() {
    if (handle_ >= 0) {
        close(handle_);
        handle_ = -1;
    }
}

}  // namespace vld::platform
