#pragma once

#include <functional>
#include <string>

#include "batch/cCase.h"

namespace vld {

// The program-wide values a batch file carries besides its batch definition, and the decimal separator
// it is read with. The program owns them; loading a batch sets them, saving one writes them.
struct BatchEnvironment {
    std::string Maindir = "\\Veldo";
    std::string NetDir = "\\Veldo";
    std::string FloxDiagnosticsFile;
    bool ShowTablesFlipped = false;
    cCase CurrentCase;  // the base case of the loaded batch
    std::string DecimalSeparator = ".";
};

// Confirms the base case a batch file names, once the file's general part is read: a file whose base
// case is not confirmed is read no further.
using ConfirmBaseCase = std::function<bool()>;

}  // namespace vld
