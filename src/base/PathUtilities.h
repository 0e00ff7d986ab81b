#pragma once

#include <string>

#include "platform/PathStyle.h"

namespace vld {

// Path routines over an explicit style and current directory; the overloads without them use the
// native style and the process's current directory. Every "other" slash is read as the separator.

struct SplitPathResult {
    std::string directory;      // text before the last separator, empty when there is none
    std::string fileName;       // text after it
    std::string extension;      // part of the file name after its FIRST "."
    std::string baseName;       // part before it
    std::string directoryBase;  // directory + separator + base name
};

std::string NormalizeSeparators(std::string path, PathStyle style);

void MakeAbsolutePath(std::string& path, PathStyle style, const std::string& currentDirectory);
void MakeAbsolutePath(std::string& path);

SplitPathResult SplitPath(const std::string& path, PathStyle style);
SplitPathResult SplitPath(const std::string& path);

// The base, when given, stands for a directory made current for the resolution (relative bases are
// taken against the current directory).
std::string ResolveRelativePath(const std::string& path, const std::string& base, PathStyle style,
                                const std::string& currentDirectory);
std::string ResolveRelativePath(const std::string& path, const std::string& base = "");

std::string MakeRelativePath(const std::string& path, const std::string& base, PathStyle style,
                             const std::string& currentDirectory);
std::string MakeRelativePath(const std::string& path, const std::string& base = "");

// The file name part of a path up to its first ".".
std::string FileTitleWithoutExtension(const std::string& path);

// A name (an id, a job name) made fit to be a file or folder name inside a folder: path separators, ".."
// and control characters become "_", so it never leaves the folder.
std::string SafeFileName(const std::string& name);

// Joins a directory and a name with the native separator (no separator doubled).
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace vld
