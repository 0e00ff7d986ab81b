#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace vld {

struct Reporter;
class ModelFileCache;

// The temporary table file, in the current directory (the case manager's work directory during a run).
// One name for all: a caller uses it completely before the next CheckAndWritePrnFile.
inline constexpr const char* kPrnTableFile = "tmpVBF.$$$";

// The rows of a user's PRN file made fit for a model table, each ended by CR LF: a UTF-8 byte-order
// mark at its start, comment lines ("*") and blank lines dropped, double quotes turned into single
// quotes, " <" added where the row end marker is missing.
std::string CleanPrnText(std::string_view content);

// Writes the cleaned rows of the PRN file path into kPrnTableFile and returns that name; the empty text,
// after a report, on failure.
std::string CheckAndWritePrnFile(Reporter& messages, const std::string& path);
// The same for a job's update: the PRN file is read through the held files and the temporary table file
// is held with them, so a job writes it once, with its last table.
std::string CheckAndWritePrnFile(Reporter& messages, ModelFileCache& files, const std::string& path);

// Copies each row of a PRN file as "'timestamp' value" (CR LF) into an open output file; with separator
// ";" the timestamp's ";" becomes "-", with any other separator its "-" becomes ";". Further values and
// the row end marker are not copied. False, after a report, when out is null or the file cannot be read.
bool PrintFromPrn(Reporter& messages, const std::string& path, std::ostream* out,
                  const std::string& separator);

}  // namespace vld
