/*
 * Reads the data lines of a text table, passing over lines whose first non-blank characters match
 * a comment marker, compared without regard to case.
 */
#include "pi/FloxTextTable.h"

#include "base/TextCase.h"

namespace vld {

bool IsCommentLine(const std::string& line, const std::string& commentMarker) {
    std::size_t first = line.find_first_not_of(' ');
    // An all-blank line, or any line under an empty marker, is never a comment.
    if (first == std::string::npos || commentMarker.empty()) {
        return false;
    }
    return EqualsIgnoreCase(line.substr(first, commentMarker.size()), commentMarker);
}

std::string ReadNextDataLine(std::istream& file, const std::string& commentMarker, bool* endOfFile) {
    std::string line, read;
    while (std::getline(file, read)) {
        if (!read.empty() && read.back() == '\r') {
            read.pop_back();
        }
        // After the swap, line always holds the latest line read, so at end of file the last line
        // is returned even when it is a comment.
        line.swap(read);
        if (!IsCommentLine(line, commentMarker)) {
            break;
        }
    }
    if (endOfFile != nullptr) {
        *endOfFile = file.peek() == std::char_traits<char>::eof();
    }
    return line;
}

}  // namespace vld
