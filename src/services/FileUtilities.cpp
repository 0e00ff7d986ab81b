/*
 * File-system helpers over the platform layer: existence checks, wildcard deletes, opening text
 * streams, creating folder chains and copying files that match patterns. Public functions report
 * problems through the Reporter and return false. The private copy helpers throw Failure 75
 * instead, which CopyDir catches and reports.
 */
#include "services/FileUtilities.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "platform/FileSystem.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// Paths are normalized to native separators before being searched, so that find and rfind on
// kNative.separator see every level.
constexpr PathStyle kNative = PathStyle::Native();

// For example, "out/" becomes "out". This lets SplitPath yield the parent instead of the folder
// itself.
std::string WithoutTrailingSeparator(const std::string& path) {
    std::string normal = NormalizeSeparators(path, kNative);
    if (!normal.empty() && normal.back() == kNative.separator) {
        normal.pop_back();
    }
    return normal;
}

bool HasWildcards(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// "a*|b*" gives {"a*", "b*"}. An empty string gives one empty pattern, and "a||b" keeps an empty
// middle entry.
std::vector<std::string> SplitPatterns(const std::string& patterns) {
    std::vector<std::string> list;
    std::size_t start = 0;
    for (std::size_t bar = patterns.find('|'); bar != std::string::npos; bar = patterns.find('|', start)) {
        list.push_back(patterns.substr(start, bar - start));
        start = bar + 1;
    }
    list.push_back(patterns.substr(start));
    return list;
}

// The names of from's plain files matching the patterns, pattern by pattern, each in name order, every
// name once; the folder is read once for all of them.
std::vector<std::string> MatchingFiles(const std::string& from, const std::string& patterns) {
    const std::vector<std::string> files = platform::ListFiles(from, "*");
    std::vector<std::string> matching;
    for (const std::string& pattern : SplitPatterns(patterns)) {
        for (const std::string& name : files) {
            // The linear lookup keeps each name at the place of the first pattern that matched it
            // and drops later repeats.
            if (platform::WildcardMatch(pattern, name) &&
                std::find(matching.begin(), matching.end(), name) == matching.end()) {
                matching.push_back(name);
            }
        }
    }
    return matching;
}

// A folder this copy made holds none of the files, so they are written straight in (a job's store
// folder: a dozen files per job); into an existing folder each copy replaces its file as a whole.
void CopyMatchingFiles(const std::string& from, const std::string& to, const std::string& patterns,
                       bool newFolder) {
    const std::vector<std::string> names = MatchingFiles(from, patterns);
    std::string error;
    // A new folder takes the whole list in one platform call; otherwise each file is copied on its
    // own and the first failure stops the rest.
    if (newFolder) {
        if (!platform::CopyFilesIntoNewFolder(from, names, to, error)) {
            throw Failure(75, error);
        }
        return;
    }
    for (const std::string& name : names) {
        if (!platform::CopyFileOverwrite(JoinPath(from, name), JoinPath(to, name), error)) {
            throw Failure(75, error);
        }
    }
}

}  // namespace

bool FileExists(const std::string& path) {
    // An empty or blank path is false without touching the file system.
    if (path.find_first_not_of(" \t") == std::string::npos) {
        return false;
    }
    return platform::IsReadableFile(path);
}

bool DeleteFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const std::string normal = NormalizeSeparators(path, kNative);
    const std::size_t last = normal.rfind(kNative.separator);
    const std::string pattern = normal.substr(last + 1);
    if (!HasWildcards(pattern)) {
        return platform::RemoveFile(normal);
    }
    const std::string directory = last == std::string::npos ? "." : normal.substr(0, last + 1);
    const std::vector<std::string> names = platform::ListFiles(directory, pattern);
    // A wildcard that matches nothing counts as a failed delete.
    bool deleted = !names.empty();
    for (const std::string& name : names) {
        // RemoveFile comes first in the && so every match is attempted, even after an earlier
        // removal failed.
        deleted = platform::RemoveFile(JoinPath(directory, name)) && deleted;
    }
    return deleted;
}

std::unique_ptr<std::fstream> OpenTextFile(Reporter& messages, const std::string& path, int mode,
                                           std::string& errorText) {
    std::ios::openmode how = std::ios::binary;
    // An int outside the known modes yields an error text and a null stream instead of an
    // exception.
    switch (static_cast<TextFileMode>(mode)) {
        case TextFileMode::Write:
        case TextFileMode::WriteBytes:
            // Byte modes open the same way as text modes: everything is binary, so line endings
            // are never translated, and both write modes truncate.
            how |= std::ios::out | std::ios::trunc;
            break;
        case TextFileMode::Append:
            how |= std::ios::out | std::ios::app;
            break;
        case TextFileMode::Read:
        case TextFileMode::ReadBytes:
            how |= std::ios::in;
            break;
        default:
            errorText = "Invalid procedure call or argument: file mode " + std::to_string(mode);
            return nullptr;
    }
    if ((how & std::ios::out) != 0) {
        // Output modes first create any missing folders, so a write into a new folder can open.
        CreatePathForFile(messages, path);
    }
    if (platform::IsDirectory(path)) {
        errorText = "Path/File access error: " + path + " is a directory";
        return nullptr;
    }
    // errno is cleared so that a stale value is not reported; EIO stands in when the stream set
    // none.
    errno = 0;
    auto file = std::make_unique<std::fstream>(platform::ResolveCase(path), how);
    if (!file->is_open()) {
        errorText =
            std::error_code(errno != 0 ? errno : EIO, std::generic_category()).message() + ": " + path;
        return nullptr;
    }
    return file;
}

bool CreateMissingLevels(const std::string& directory, std::string& error) {
    const std::string normal = NormalizeSeparators(directory, kNative);
    // The search starts at 1 so that a leading root separator is not taken as an empty level. For
    // "/a/b" the levels are "/a" and then "/a/b"; the last pass takes the whole path, because
    // substr with npos runs to the end.
    for (std::size_t next = normal.find(kNative.separator, 1);;
         next = normal.find(kNative.separator, next + 1)) {
        const std::string level = normal.substr(0, next);
        if (!platform::IsDirectory(level) && !platform::MakeDirectory(level, error)) {
            return false;
        }
        if (next == std::string::npos) {
            return true;
        }
    }
}

bool CreatePath(Reporter& messages, const std::string& directory) {
    // An empty directory means the current folder and succeeds.
    if (directory.empty() || platform::IsDirectory(directory)) {
        return true;
    }
    std::string error;
    if (platform::MakeDirectory(directory, error)) {
        return true;
    }
    // A single MakeDirectory is tried first. Only when the parent is missing are all levels built,
    // with a warning; a failure with an existing parent goes straight to the error report.
    const std::string parent = SplitPath(WithoutTrailingSeparator(directory)).directory;
    const bool parentMissing = !parent.empty() && !platform::IsDirectory(parent);
    if (parentMissing && CreateMissingLevels(directory, error)) {
        ReportMessage(messages, "The defined output file path did not exist and is created: " + directory,
                      MsgBox::Information, "", Level::Warning, true);
        return true;
    }
    ReportMessage(messages,
                  "The defined output file path does not exist and could not be created: " + directory +
                      "\r\nOperation cancelled, " + error,
                  MsgBox::Critical, "Error", Level::Error, true);
    return false;
}

bool CreatePathForFile(Reporter& messages, const std::string& filePath) {
    return CreatePath(messages, SplitPath(filePath).directory);
}

bool CopyDir(Reporter& messages, const std::string& from, const std::string& to,
             const std::string& patterns) {
    // Empty patterns copy nothing and succeed.
    if (patterns.empty()) {
        return true;
    }
    const std::string source = WithoutTrailingSeparator(from);
    const std::string target = WithoutTrailingSeparator(to);
    // An empty source or target means the current folder.
    if (!source.empty() && !platform::IsDirectory(source)) {
        ReportMessage(messages, "Defined FromDir in function CopyDir does not exist: " + source,
                      MsgBox::Exclamation, "Error:", Level::Info, true);
        return false;
    }
    try {
        // newFolder is true only when this call created the target, which lets the files be
        // written straight in.
        const bool newFolder =
            !target.empty() && !platform::IsDirectory(target) && CreatePath(messages, target);
        CopyMatchingFiles(source.empty() ? "." : source, target.empty() ? "." : target, patterns, newFolder);
        return true;
    } catch (const Failure& failure) {
        ReportMessage(messages,
                      "Error " + std::to_string(failure.number) + " (" + failure.description() +
                          ") in procedure CopyDir of Module Mod_Library",
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

Timestamp ProgramFileDate() {
    // Falls back to the current local time when the executable's modification time cannot be read.
    if (const auto date = platform::ModificationTime(platform::ExecutablePath())) {
        return LocalTimestamp(*date);
    }
    return LocalNow();
}

}  // namespace vld
