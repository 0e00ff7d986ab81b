#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/StartRoutine.h"

namespace vld {

struct AppContext;

// How one batch file of Run Multiple ended.
enum class BatchFileOutcome {
    Ran,      // run, and its output, batch file and job table saved
    Failed,   // loaded, but its run or a save failed
    Skipped,  // not loaded, so not run
};

struct BatchFileResult {
    std::string BatchFile;
    BatchFileOutcome Outcome = BatchFileOutcome::Skipped;
};

// Batch > Run Multiple, after its file dialog: loads and runs the batch files one after the other without
// any message box. For each batch that ran, its user-defined output, the batch file itself and its job
// table are saved. A batch that does not load is not run. fileOpened hears of each file after its load
// (the window adds it to the recent files).
std::vector<BatchFileResult> RunMultiple(AppContext& ctx, const std::vector<std::string>& batchFiles,
                                         const BatchSteps& steps,
                                         const std::function<void(const std::string&)>& fileOpened = {});

// The one message after Run Multiple: a line per batch file saying whether it ran, failed or was skipped.
std::string RunMultipleSummary(const std::vector<BatchFileResult>& results);

}  // namespace vld
