#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "pi/clsSeries.h"

namespace vld {

struct Reporter;

// Reads the series of a PI file for a converter; on failure reports the reader's error text and then
// "Critical error in routine modBatch." + routine (critical icon, level 1) and gives false.
bool ReadSeriesToConvert(Reporter& messages, const std::string& xmlFile, const std::string& routine,
                         std::vector<clsSeries>& series);

// Reports an unexpected failure of a converter: "Error " + number + " (" + description + ") in
// procedure " + routine + " of Module mod_Batch" (information icon, level 3).
void ReportConversionFailure(Reporter& messages, const std::exception& exception, const std::string& routine);

// Runs a converter; an unexpected failure is reported as above and gives false.
bool RunConversion(Reporter& messages, const std::string& routine, const std::function<bool()>& convert);

}  // namespace vld
