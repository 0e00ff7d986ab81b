#pragma once

#include <istream>
#include <string>

namespace vld {

// Reads lines until one whose text, leading blanks removed, does not start with the comment marker
// (compared without regard to case), or until the file ends. Returns that line unchanged (at the end
// of the file: the last line read, even a comment). endOfFile, when given, tells whether the file has
// no further line. LF and CR LF lines read alike.
std::string ReadNextDataLine(std::istream& file, const std::string& commentMarker, bool* endOfFile = nullptr);

// Whether a line is a comment under that marker.
bool IsCommentLine(const std::string& line, const std::string& commentMarker);

}  // namespace vld
