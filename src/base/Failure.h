// Layer base: the utilities every other layer uses: Failure, dates and times, numbers as text, paths,
// letter case, encodings, text lines, XML text and the token grammar of the suite's text files. It uses
// the platform layer only.

#pragma once

#include <stdexcept>
#include <string>

namespace vld {

// An unexpected failure inside a routine. It is thrown inside and caught at the routine's boundary,
// where it is reported with the routine's fixed text and turned into the routine's failure result.
// Numbers are the classic ones: 53 file not found, 75 path/file access error, 76 path not found,
// 13 type mismatch, 9 subscript out of range, 5 invalid procedure call, 62 input past end of file;
// readers and converters add their own.
struct Failure : std::runtime_error {
    Failure(int number, const std::string& description) : std::runtime_error(description), number(number) {}
    int number;
    std::string description() const { return what(); }
};

}  // namespace vld
