#pragma once

#include <string>

namespace vld {

struct Reporter;

// Writes the water-quality time functions of a PI file, series by series: location-specific as an
// item per series (the location as item, the parameter as its substance, an absolute-time table),
// otherwise as a function per parameter. True when the file was written; false after a report, and
// then the old file stays. A file without series is refused, as it would leave the model without any.
bool ConvertXML2WqFile(Reporter& messages, const std::string& xmlFile, const std::string& outputPath,
                       bool useLocationSpecific);

}  // namespace vld
