// Layer pi: PI XML time-series files (reader, writer, companion files) and their conversions to model
// tables and rainfall events. It uses results, entity, services, base and platform; it knows nothing of a
// batch or a run.

#pragma once

#include <string>
#include <vector>

#include "pi/clsSeries.h"

namespace vld {

struct Reporter;

// Reads all series of a PI time-series file (values and times, no flags), taking the values from the
// companion ".bin" file when there is one. True with the series in document order; false with the
// error text otherwise. Dates that are no calendar day and values beyond single precision fail the
// read with a text that names the file and the offending text.
bool getSeriesFromXML(Reporter& messages, const std::string& xmlFile, std::vector<clsSeries>& collSeries,
                      std::string& errorText, bool skipEmptySeries = false);

// Reads the headers of all series of a PI file, without events or companion file: for files that name
// the series wanted rather than hand over values. True or false as getSeriesFromXML.
bool getSeriesHeadersFromXML(Reporter& messages, const std::string& xmlFile,
                             std::vector<clsSeries>& collSeries, std::string& errorText);

}  // namespace vld
