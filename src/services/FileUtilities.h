#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "base/DateTime.h"

namespace vld {

struct Reporter;

// False for an empty or blank path; otherwise true exactly when the file can be opened for reading.
bool FileExists(const std::string& path);

// Deletes every file matching the path (wildcards allowed in the file name). False for an empty path,
// when nothing matches or a file could not be deleted; errors are swallowed.
bool DeleteFile(const std::string& path);

enum class TextFileMode { Write = 1, Read = 2, Append = 3, ReadBytes = 4, WriteBytes = 5 };
// Opens a file; null with errorText set on failure. The writing modes create the directory first.
std::unique_ptr<std::fstream> OpenTextFile(Reporter& messages, const std::string& path, int mode,
                                           std::string& errorText);

// Creates every missing level of directory in turn, stopping at the first that cannot be made; reports
// nothing (error receives the reason).
bool CreateMissingLevels(const std::string& directory, std::string& error);
// Creates a directory with its missing parents, reporting a created or failed path.
bool CreatePath(Reporter& messages, const std::string& directory);
bool CreatePathForFile(Reporter& messages, const std::string& filePath);

// Copies the plain files of from matching each "|"-separated pattern into to.
bool CopyDir(Reporter& messages, const std::string& from, const std::string& to, const std::string& patterns);

// Modification time of the running executable; now when it cannot be read.
Timestamp ProgramFileDate();

}  // namespace vld
