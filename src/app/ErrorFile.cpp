/*
 * Reports error lines to standard error and appends them to a file whose path is fixed when the
 * object is built.
 */
#include "app/ErrorFile.h"

#include <fstream>
#include <iostream>

#include "base/PathUtilities.h"
#include "platform/FileSystem.h"

namespace vld {

ErrorFile::ErrorFile(const std::string& startDirectory)
    : path_(JoinPath(startDirectory, "vldbatch_error.txt")) {}

void ErrorFile::Clear() const {
    platform::RemoveFile(path_);
}

void ErrorFile::Report(const std::string& line) const {
    std::cerr << line << std::endl;
    // The file is opened in binary append mode for each line and closed at scope end. Lines end in
    // "\r\n" on every platform, and earlier lines are kept.
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << line << "\r\n";
}

}  // namespace vld
