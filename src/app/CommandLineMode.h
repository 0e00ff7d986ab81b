#pragma once

#include <string>
#include <vector>

#include "app/ExitStatus.h"

namespace vld {

class ErrorFile;

// Command-line mode ("/batch"): loads, runs and saves the batch without a window, as the forecasting
// system drives it. Messages that find no diagnostics file go to standard error and the error file;
// a person at a terminal also sees a line per job.
ExitStatus RunCommandLineMode(const std::vector<std::string>& arguments, const ErrorFile& errorFile);

}  // namespace vld
