/*
 * Implements copy, move and delete over a source path that may end in a wildcard pattern. Matching
 * turns the source into a directory and the names listed there, Destination picks the target path
 * for each name, and ForEachFile runs one file operation per name, stopping at the first one that
 * fails.
 */
#include "run/ActivityFiles.h"

#include <vector>

#include "base/PathUtilities.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

constexpr PathStyle kNative = PathStyle::Native();

// The files a source names: its directory and the matching names in it.
struct SourceFiles {
    std::string directory;
    std::vector<std::string> names;
    bool wildcards = false;
};

SourceFiles Matching(const std::string& source) {
    const std::string normal = NormalizeSeparators(source, kNative);
    const SplitPathResult parts = SplitPath(normal);
    SourceFiles files;
    // Without a directory part, the names are listed in the root when the source starts with a
    // separator, and otherwise in the current directory.
    files.directory = !parts.directory.empty()                ? parts.directory
                      : normal.starts_with(kNative.separator) ? std::string(1, kNative.separator)
                                                              : ".";
    files.wildcards = parts.fileName.find_first_of("*?") != std::string::npos;
    // A source that ends in a separator has no file name, so it lists nothing and ends as "File
    // not found".
    if (!parts.fileName.empty()) {
        files.names = platform::ListFiles(files.directory, parts.fileName);
    }
    return files;
}

std::string Destination(const SourceFiles& files, const std::string& name, const std::string& target) {
    // A pattern goes into the directory even when it matches only one file: "*.txt" to "out" joins
    // out with the name, while "a.txt" to an "out" that is not a directory gives "out" itself.
    const bool intoDirectory = files.wildcards || files.names.size() > 1 || platform::IsDirectory(target) ||
                               NormalizeSeparators(target, kNative).ends_with(kNative.separator);
    return intoDirectory ? JoinPath(target, name) : target;
}

using FileOperation = bool (*)(const std::string& from, const std::string& to, std::string& error);

bool ForEachFile(const std::string& source, const std::string& target, FileOperation operation,
                 std::string& error) {
    const SourceFiles files = Matching(source);
    if (files.names.empty()) {
        error = "File not found";
        return false;
    }
    for (const std::string& name : files.names) {
        if (!operation(JoinPath(files.directory, name), Destination(files, name, target), error)) {
            return false;
        }
    }
    return true;
}

bool DeleteOne(const std::string& file, const std::string&, std::string& error) {
    // The result of clearing the read-only flag is not checked, and any failure to remove the file
    // is reported as "Permission denied".
    platform::MakeWritable(file);
    if (!platform::RemoveFile(file)) {
        error = "Permission denied";
        return false;
    }
    return true;
}

}  // namespace

bool CopyFiles(const std::string& source, const std::string& target, std::string& error) {
    return ForEachFile(source, target, platform::CopyFileOverwrite, error);
}

bool MoveFiles(const std::string& source, const std::string& target, std::string& error) {
    return ForEachFile(source, target, platform::MoveFile, error);
}

bool DeleteFiles(const std::string& source, std::string& error) {
    return ForEachFile(source, "", DeleteOne, error);
}

}  // namespace vld
