#pragma once

#include <string>

namespace vld::platform {

// An exclusive lock on a file, held until released or until this process ends, however it ends: the
// operating system drops it then, so a lock that is held always has a live holder.
class FileLock {
  public:
    enum class Result {
        Taken,
        HeldElsewhere,  // another open of the file, in this process or another, holds it
        Failed,         // the file cannot be opened, or the file system cannot lock
    };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting, creating the file when it is missing; error tells why it failed.
    // The file stays when the lock is released: removing it could let two runs lock two files of one name.
    Result TryLock(const std::string& path, std::string& error);
    void Release();

  private:
    int handle_ = -1;
};

}  // namespace vld::platform
