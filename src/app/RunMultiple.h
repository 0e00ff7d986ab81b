#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/StartRoutine.h"

namespace vld {

struct AppContext;

// Batch > Run Multiple, after its file dialog: loads and runs the batch files one after the other without
// any message box. For each batch that ran, its user-defined output, the batch file itself and its job
// table are saved. A batch that does not load is not run. fileOpened hears of each file after its load
// (the window adds it to the recent files).
void RunMultiple(AppContext& ctx, const std::vector<std::string>& batchFiles, const BatchSteps& steps,
                 const std::function<void(const std::string&)>& fileOpened = {});

}  // namespace vld
