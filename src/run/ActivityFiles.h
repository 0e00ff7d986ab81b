#pragma once

#include <string>

namespace vld {

// The file operations of the processing activities, as the suite's home platform's scripting file
// object does them: the last component of a source may hold wildcards ("*", "?") and then acts on every
// matching file; names are matched without regard to letter case. Several files, or a target that is an
// existing directory or ends with a separator, go into the target directory under their own names. Each
// returns false with error set when nothing matched ("File not found") or an operation failed; the files
// handled before stay handled.

// Copies, replacing existing files.
bool CopyFiles(const std::string& source, const std::string& target, std::string& error);
bool MoveFiles(const std::string& source, const std::string& target, std::string& error);
// Deletes, read-only files too.
bool DeleteFiles(const std::string& source, std::string& error);

}  // namespace vld
