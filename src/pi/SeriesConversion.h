#pragma once

#include <string>

namespace vld {

struct Reporter;

// Writes the series of the PI file with exactly these ids (letter case counts) as a PRN time table
// named after the PI file (its name up to the first "." + ".prn"), in the PI file's folder or, with
// bareName, in the current directory. True with prnPath set to it; false after a report (or silently
// for a series without values), with prnPath empty.
bool ConvertXML2PRN(Reporter& messages, const std::string& xmlFile, const std::string& locationId,
                    const std::string& parameterId, bool bareName, bool zeroColumn, std::string& prnPath);

}  // namespace vld
