#pragma once

namespace vld {

// The program's exit status, which scripts and the forecasting system's scheduler rely on.
enum class ExitStatus {
    Success = 0,    // every step succeeded
    RunFailed = 1,  // a job crashed, outputs could not be saved or an error line was written
    Unusable = 2,   // the command line, the ini file or the batch file cannot be used; no display
};

}  // namespace vld
