/*
 * Keeps the list of recent batch files in the user ini file and builds their menu captions. Load
 * fills the list from numbered keys, Add puts a new path in front and caps the length, and Save
 * writes the count and every entry back. ShortenedPath splits a long path into folders and drops
 * the leading ones behind an ellipsis until the text fits. RecentFileCaption numbers the shortened
 * path and doubles its ampersands for a menu.
 */
#include "app/RecentFiles.h"

#include <algorithm>

#include "services/IniAccess.h"
#include "services/MessageSink.h"
#include "services/ProgramSettings.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

constexpr const char* kSection = "VLDBatch RecentFiles";
// This is one less than kMostRead. A list of six read at start stays at six after Add, while a
// shorter list grows only to five.
constexpr std::size_t kMostAfterAdding = 5;

std::string EntryKey(std::size_t n) {
    // Entry 2 is stored under the key "2 File".
    return std::to_string(n) + " File";
}

// Both separator characters split the text. Empty parts from doubled, leading or trailing
// separators are dropped, so "/a//b/" gives "a" and "b".
std::vector<std::string> SplitOnSeparators(const std::string& text, PathStyle style) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == style.separator || c == style.other) {
            if (!part.empty()) {
                parts.push_back(std::move(part));
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(std::move(part));
    }
    return parts;
}

std::string ShortForm(const std::string& drive, const std::vector<std::string>& folders, std::size_t first,
                      const std::string& fileName, PathStyle style) {
    const std::string separator(1, style.separator);
    // Example without drives, with separator '/': "" and folders home, user, projects, river,
    // case1 from first = 3 with "batch.xml" give "/.../river/case1/batch.xml".
    std::string text = drive + separator + (style.drives ? ".." : "...");
    for (std::size_t i = first; i < folders.size(); ++i) {
        text += separator + folders[i];
    }
    return text + separator + fileName;
}

}  // namespace

void RecentFiles::Load(const std::string& userIniFile) {
    paths_.clear();
    if (userIniFile.empty()) {
        return;
    }
    // The count is capped at kMostRead, and a count of zero or less reads nothing. Empty keys are
    // skipped, so the list may hold fewer paths than NumberOfFiles says.
    const long count = IniCount(IniAccess::ReadIniValue(kSection, "NumberOfFiles", "0", userIniFile));
    for (long n = 1; n <= std::min<long>(count, kMostRead); ++n) {
        std::string path =
            IniAccess::ReadIniValue(kSection, EntryKey(static_cast<std::size_t>(n)), "", userIniFile);
        if (!path.empty()) {
            paths_.push_back(std::move(path));
        }
    }
}

bool RecentFiles::Save(Reporter& messages, const std::string& userIniFile) const {
    if (userIniFile.empty()) {
        return true;
    }
    bool ok = true;
    // ok is shared by every write, and the loop stops at the first failed write, so later keys are
    // not attempted.
    WriteProfileString(kSection, "NumberOfFiles", std::to_string(paths_.size()), userIniFile, &ok);
    for (std::size_t n = 1; ok && n <= paths_.size(); ++n) {
        WriteProfileString(kSection, EntryKey(n), paths_[n - 1], userIniFile, &ok);
    }
    if (!ok) {
        ReportMessage(messages, "The list of recent files could not be saved in " + userIniFile,
                      MsgBox::Exclamation, "Warning:", Level::Warning, true);
    }
    return ok;
}

void RecentFiles::Add(const std::string& path) {
    // Paths are compared as exact strings, so a path that differs only in letter case or separator
    // counts as a new file.
    if (path.empty() || std::find(paths_.begin(), paths_.end(), path) != paths_.end()) {
        return;
    }
    if (paths_.size() >= kMostAfterAdding) {
        paths_.pop_back();
    }
    paths_.insert(paths_.begin(), path);
}

std::string ShortenedPath(const std::string& path, PathStyle style, std::size_t limit) {
    if (path.size() <= limit) {
        return path;
    }
    // On a system with drives, the first two characters (such as "C:") are kept apart and never
    // dropped.
    const std::string drive = style.drives ? path.substr(0, 2) : "";
    std::vector<std::string> folders = SplitOnSeparators(path.substr(drive.size()), style);
    // With only a file name there is no folder to replace by the ellipsis, so the path stays long.
    if (folders.size() < 2) {
        return path;
    }
    const std::string fileName = folders.back();
    folders.pop_back();
    std::size_t first = 0;
    std::string text = ShortForm(drive, folders, first, fileName, style);
    // Folders are dropped from the front while the text is too long. For
    // "/home/user/projects/river/case1/batch.xml" (41 characters) and a limit of 30, the lengths
    // go 45, 40, 35, then 26, which ends the loop. The last folder is always kept, so the result
    // can still exceed the limit.
    while (text.size() > limit && folders.size() - first > 1) {
        text = ShortForm(drive, folders, ++first, fileName, style);
    }
    return text;
}

std::string RecentFileCaption(int n, const std::string& path, PathStyle style) {
    // In menus "&" marks the accelerator, so "&1. " makes the entry's digit the key. The path's
    // own "&" are doubled so that each shows as one.
    std::string caption = "&" + std::to_string(n) + ". ";
    for (char c : ShortenedPath(path, style)) {
        caption += c;
        if (c == '&') {
            caption += '&';
        }
    }
    return caption;
}

}  // namespace vld
