#pragma once

#include <string>
#include <vector>

#include "platform/PathStyle.h"

namespace vld {

struct Reporter;

// The batch files opened last, 1 being the most recent, as the File menu lists them. They are kept in
// the user ini file, section "VLDBatch RecentFiles"; without a user ini file the list lives until the
// program ends.
class RecentFiles {
  public:
    static constexpr int kMostRead = 6;

    // Reads NumberOfFiles and up to six entries "1 File", "2 File", ...; empty entries are left out.
    void Load(const std::string& userIniFile);
    // Writes the list back: NumberOfFiles and one key per entry. False, after a report, when the file
    // could not be written.
    bool Save(Reporter& messages, const std::string& userIniFile) const;

    // A file already listed changes nothing (the list keeps its order). Otherwise it becomes entry 1;
    // with five entries or more the last one drops off, so the list holds five, or six when six were
    // read at start.
    void Add(const std::string& path);

    const std::vector<std::string>& Paths() const { return paths_; }

  private:
    std::vector<std::string> paths_;
};

// A path shortened for a menu caption to about limit characters: the drive (the first two characters
// on a system with drives, nothing on one without), an ellipsis folder, and as many of the last folders
// as fit, the last folder always; then the file name. A path that fits, or that has no folder, stays as
// it is.
std::string ShortenedPath(const std::string& path, PathStyle style, std::size_t limit = 30);

// The caption of entry n: "&" + n + ". " + the shortened path, whose own "&" show as such in a menu.
std::string RecentFileCaption(int n, const std::string& path, PathStyle style);

}  // namespace vld
