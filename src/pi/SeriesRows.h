#pragma once

#include <ostream>
#include <string>

#include "base/Failure.h"
#include "pi/clsSeries.h"

namespace vld {

// Model tables and rainfall files hold finite numbers only: the failure (6) that names the infinite
// value i of the series.
Failure InfiniteValueFailure(const clsSeries& series, std::int32_t i);

// Writes one line (CR LF) per value of the series that is not missing (IsMissing), in order:
// "'" + timestamp + "' " + (middleText + " " when middleText is not blank) + value + endText. The
// timestamp is yyyy/mm/dd, the date separator, hh:nn:ss; the value is in the short number form.
// True when at least one line was written. Throws InfiniteValueFailure for an infinite value.
bool WriteSeriesRows(std::ostream& out, const clsSeries& series, char dateSeparator,
                     const std::string& endText, const std::string& middleText = "");

// Writes the series as a PRN time table, replacing path: an optional comment line naming the series,
// then one row "'yyyy/mm/dd;hh:nn:ss' value" (+ " 0" with the zero column) + " <" per value that is
// not missing. True with count set to the rows written; false with errorText set, also for an
// infinite value.
bool WritePrnFile(const std::string& path, const clsSeries& series, long& count, std::string& errorText,
                  bool withHeader, bool withZeroColumn);

}  // namespace vld
