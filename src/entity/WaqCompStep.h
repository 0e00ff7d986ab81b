#pragma once

#include <cstdint>
#include <string>

namespace vld {

struct Reporter;

// The computation time step, in seconds, of the 2D water-quality input file. Lines are trimmed; empty
// lines and lines starting with ";" are skipped, and a ";" inside a line ends its data. The second
// token of the first data line is the time format; the sixth data line holds the step. With the format
// "DDHHMMSS" that line, right-aligned in 14 characters, gives days (characters 1-8), hours (9-10),
// minutes (11-12) and seconds (13-14); with any other format, right-aligned in 10 characters, days
// (6-8) and hours (9-10). A blank field counts 0.
//
// A missing file sets errorText, reports it and gives -1. A file without a step (fewer than six data
// lines, a field that is not a number) is reported as an error of the routine and gives 0.
std::int64_t GetWAQCompStep(Reporter& messages, const std::string& path, std::string& errorText);

}  // namespace vld
