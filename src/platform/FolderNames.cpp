/*
 * Keeps, for each folder looked in, an index of its entry names by lower-case spelling, so Find
 * can answer without listing the folder again. Find first drains pending inotify events through
 * TakeNotifications, which update each Kept entry by its watch descriptor. It then stats the
 * folder and finds its Kept entry by device and inode. If the modification time changed with no
 * notification since the last lookup, Find drops the entry and Keep lists the folder again. Keep
 * places the watch before listing and evicts the folder looked in longest ago when full; all of
 * this runs under the mutex taken in Find.
 */
#include "platform/FolderNames.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace vld::platform {

namespace {

// The changes that add or remove a name, and the folder itself going away.
constexpr std::uint32_t kWatched =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// IN_IGNORED comes whenever a watch ends, including after the folder is deleted or unmounted; any
// of these bits drops the kept folder.
constexpr std::uint32_t kFolderGone = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

// Only A to Z are folded; every other byte, including each byte of a UTF-8 letter, stays as it is,
// so "Ä" and "ä" are different keys.
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

// Both seconds and nanoseconds must agree, so a change within the same second still counts.
bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

// A kept folder: its identity, its modification time when last looked at, and its names by their lower
// case spelling, each with the entries that have it in name order.
struct FolderNames::Kept {
    int watch = -1;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    // Set by any event for this folder; it tells Find that a moved modification time was already
    // seen through notifications.
    bool notified = false;  // a notification came since the last lookup
    // The value of lookups_ at this folder's last Find; the smallest value is evicted first.
    std::size_t lastLookup = 0;
    std::unordered_map<std::string, std::set<std::string>> entries;

    void Add(const std::string& name) { entries[LowerAscii(name)].insert(name); }
    // A key is erased with its last spelling, so any key in entries has a non-empty set, which
    // Find relies on when it takes begin().
    void Remove(const std::string& name) {
        const auto found = entries.find(LowerAscii(name));
        if (found != entries.end() && found->second.erase(name) > 0 && found->second.empty()) {
            entries.erase(found);
        }
    }
};

// If inotify_init1 fails, notifications_ is -1, Keep never keeps a folder, and each Find lists the
// folder.
FolderNames::FolderNames(std::size_t maxKept)
    : notifications_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), maxKept_(maxKept) {}

FolderNames::~FolderNames() {
    if (notifications_ >= 0) {
        ::close(notifications_);
    }
}

// Example: entries "Read.me" and "README" both have the key "readme"; the set orders bytes, 'E'
// sorts before 'e', so Find("readme") gives "README".
std::optional<std::string> FolderNames::Find(const std::string& folder, const std::string& name) {
    const std::lock_guard<std::mutex> lock(mutex_);
    TakeNotifications();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    Kept* kept = KeptFolder(info.st_dev, info.st_ino);
    // When notified is set, the time moved because of changes already applied, so the folder is
    // kept and only its time is updated below.
    if (kept != nullptr && !kept->notified && !SameTime(kept->modified, info.st_mtim)) {
        Forget(kept->watch);  // changed where no notification reaches us: read it anew
        kept = nullptr;
    }
    if (kept == nullptr) {
        kept = Keep(folder);
    } else {
        kept->notified = false;
        kept->modified = info.st_mtim;
    }
    // Without a kept entry, the plain listing picks the smallest matching spelling, the same one
    // the kept set would give.
    if (kept == nullptr) {
        const std::string lower = LowerAscii(name);
        std::optional<std::string> found;
        for (const std::string& entry : List(folder)) {
            if (LowerAscii(entry) == lower && (!found || entry < *found)) {
                found = entry;
            }
        }
        return found;
    }
    kept->lastLookup = ++lookups_;
    const auto match = kept->entries.find(LowerAscii(name));
    return match == kept->entries.end() ? std::nullopt : std::optional<std::string>(*match->second.begin());
}

std::vector<std::string> FolderNames::List(const std::string& folder) {
    // Counted even when the folder cannot be opened.
    ++listings_;
    std::vector<std::string> names;
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return names;
    }
    // readdir returns null both at the end and on an error, so an error ends the list early.
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(entries);
    return names;
}

// A linear search, bounded by maxKept_ entries.
FolderNames::Kept* FolderNames::KeptFolder(dev_t device, ino_t inode) {
    for (const std::unique_ptr<Kept>& kept : kept_) {
        if (kept->device == device && kept->inode == inode) {
            return kept.get();
        }
    }
    return nullptr;
}

// The watch comes before the listing, so a change made while the folder is read arrives as a
// notification and is applied after it. None when no watch can be had.
FolderNames::Kept* FolderNames::Keep(const std::string& folder) {
    // A maxKept_ of 0 turns keeping off.
    if (notifications_ < 0 || maxKept_ == 0) {
        return nullptr;
    }
    if (kept_.size() >= maxKept_) {
        const auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
            return a->lastLookup < b->lastLookup;
        });
        Forget((*oldest)->watch);
    }
    auto kept = std::make_unique<Kept>();
    kept->watch = ::inotify_add_watch(notifications_, folder.c_str(), kWatched);
    struct stat info {};
    // The watch fails on a path that is not a directory (IN_ONLYDIR) or when the kernel has no
    // watches left.
    if (kept->watch < 0) {
        return nullptr;
    }
    if (::stat(folder.c_str(), &info) != 0) {
        ::inotify_rm_watch(notifications_, kept->watch);
        return nullptr;
    }
    kept->device = info.st_dev;
    kept->inode = info.st_ino;
    kept->modified = info.st_mtim;
    // Add only inserts into a set, so a create event for a name the listing already holds changes
    // nothing.
    for (const std::string& name : List(folder)) {
        kept->Add(name);
    }
    kept_.push_back(std::move(kept));
    return kept_.back().get();
}

// The descriptor is non-blocking, so the loop ends when read finds nothing pending instead of
// waiting.
void FolderNames::TakeNotifications() {
    if (notifications_ < 0) {
        return;
    }
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = ::read(notifications_, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            inotify_event event{};
            std::copy_n(buffer + at, sizeof event, reinterpret_cast<char*>(&event));
            // The name follows the header, padded with NULs up to len, so the string stops at its
            // first NUL.
            const std::string name = event.len > 0 ? std::string(buffer + at + sizeof event) : std::string();
            at += static_cast<ssize_t>(sizeof event + event.len);
            // An overflow event has no folder of its own; dropping every kept folder makes the
            // next Find of each list it again.
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                while (!kept_.empty()) {
                    Forget(kept_.back()->watch);  // changes were lost: every folder is read anew
                }
                continue;
            }
            const auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const std::unique_ptr<Kept>& k) {
                return k->watch == event.wd;
            });
            // An event for a watch no longer kept, such as the IN_IGNORED that follows Forget's
            // own rm_watch, is skipped.
            if (kept == kept_.end()) {
                continue;
            }
            if ((event.mask & kFolderGone) != 0) {
                Forget(event.wd);
                continue;
            }
            if ((event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
                (*kept)->Add(name);
            } else if ((event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) {
                (*kept)->Remove(name);
            }
            (*kept)->notified = true;
        }
    }
}

// Destroys the Kept entry, so any pointer to it is no longer valid; Find sets its pointer to null
// after calling this.
void FolderNames::Forget(int watch) {
    const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                   [&](const std::unique_ptr<Kept>& k) { return k->watch == watch; });
    if (kept != kept_.end()) {
        ::inotify_rm_watch(notifications_, watch);
        kept_.erase(kept);
    }
}

// A function-local static: it is created on first use with the default limit, and C++ makes that
// initialisation run only once across threads.
FolderNames& SharedFolderNames() {
    static FolderNames names;
    return names;
}

}  // namespace vld::platform
