#pragma once

#include <string>
#include <vector>

#include "standin/StandInArguments.h"

namespace vld::suite {

// Writes a PI diagnostics file the way the suite's programs leave one for VldBatch to append. Each
// line is given as "LEVEL TEXT" (for example "1 Model did not converge"): the leading number is the
// level (1 error, 2 warning, 3 information, 4 debug), the rest the description. False when the file
// could not be written.
bool WritePiDiagnostics(const std::string& file, const std::vector<std::string>& lines);

// The diagnostics a stand-in was asked for: the file of "--diag-file FILE" with the program's own lines
// followed by each "--diag-line 'LEVEL TEXT'" in order. True without "--diag-file" (nothing to write).
bool WriteRequestedDiagnostics(const StandInArguments& arguments, std::vector<std::string> ownLines);

}  // namespace vld::suite
