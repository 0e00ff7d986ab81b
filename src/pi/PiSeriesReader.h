#pragma once

#include <string>
#include <vector>

#include "pi/clsSeries.h"

namespace vld {

struct AppContext;

// Reads all series of a PI time-series file (values and times, no flags), taking the values from the
// companion ".bin" file when there is one. True with the series in document order; false with the
// error text otherwise. Dates that are no calendar day and values beyond single precision fail the
// read with a text that names the file and the offending text.
bool getSeriesFromXML(AppContext& ctx, const std::string& xmlFile, std::vector<clsSeries>& collSeries,
                      std::string& errorText, bool skipEmptySeries = false);

}  // namespace vld
