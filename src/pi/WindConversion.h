#pragma once

#include <string>

namespace vld {

struct Reporter;

// Writes the flow model's wind file and its water-quality twin from a PI file holding, per station
// (location), one wind speed series (parameter id containing "speed") and one wind direction series
// (containing "dir"). The first station gives the global wind; with several stations each is also
// written as a WSTA entity. True when both files were written; false after a report otherwise, also
// when a table gets no value, and then neither file changes.
bool ConvertXML2Wind(Reporter& messages, const std::string& xmlFile, const std::string& windPath,
                     const std::string& wqWindPath);

}  // namespace vld
