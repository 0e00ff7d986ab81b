#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vld::platform {

// Finds the entry of a folder that equals a name without regard to letter case. A folder is listed once
// and its names are then kept current through the kernel's change notifications, so a lookup does not
// cost more as the folder grows (the results folder gains a store folder per job) and a folder that gets
// several new files in a row is not listed for each. A folder whose modification time moved without a
// notification (changed from another machine) is listed again. Where no notifications can be had the
// folder is listed at each lookup.
class FolderNames {
  public:
    // At most maxKept folders are kept; the one looked in least recently makes room.
    explicit FolderNames(std::size_t maxKept = 64);
    ~FolderNames();
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    // The first in name order when several entries match; none when the folder cannot be read.
    std::optional<std::string> Find(const std::string& folder, const std::string& name);

    // How many times a folder was read: a test sees that a kept folder is not read again.
    std::size_t Listings() const { return listings_; }

  private:
    struct Kept;

    std::vector<std::string> List(const std::string& folder);
    Kept* KeptFolder(dev_t device, ino_t inode);
    Kept* Keep(const std::string& folder);
    void TakeNotifications();
    void Forget(int watch);

    std::mutex mutex_;
    int notifications_ = -1;
    std::size_t maxKept_;
    std::size_t lookups_ = 0;
    std::vector<std::unique_ptr<Kept>> kept_;
    std::size_t listings_ = 0;
};

// The one instance the file operations of the program share.
FolderNames& SharedFolderNames();

}  // namespace vld::platform
