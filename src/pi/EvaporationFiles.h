#pragma once

#include <string>

namespace vld {

struct Reporter;

// Writes the evaporation file of the suite from a PI file: every series is a station and series 1
// gives the days. A line per time of series 1 holds year, month and day and every station's value at
// that time, each in its own print zone. A station without a value at that time, or whose value there
// is missing, gets "0.0" and a warning. The file is replaced only when complete; false after a report.
bool ConvertXML2Evap(Reporter& messages, const std::string& xmlFile, const std::string& outputPath);

// Writes the evaporation file from a PRN table: its own four header lines, then every line of the
// table, comment ("*") and empty lines as they are, rows as year, month and day of their timestamp
// (yyyy/mm/dd) and the rest of the row without its "<". False without a report when the table does
// not exist; false after a report when a row has no date. The target is replaced only when complete.
bool ConvertPRN2Evap(Reporter& messages, const std::string& prnFile, const std::string& target);

}  // namespace vld
