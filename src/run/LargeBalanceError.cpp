/*
 * Decides, from the logLargeBalanceErrorAsWarning setting, whether a simulation's large balance
 * error return code counts as success. When the setting is on, codes 910 and 102 are reported as a
 * warning and reset to 0 in the task; all other codes are left for the caller.
 */
#include "run/LargeBalanceError.h"

#include "run/AppContext.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/ShellTask.h"

namespace vld {

namespace {

void Report(AppContext& ctx, const std::string& text, int level) {
    ReportMessage(ctx.Messages, text, MsgBox::Information, "", level, true);
}

}  // namespace

bool CheckRtnCodeOnLargeBalanceError(AppContext& ctx, ShellTask& task) {
    try {
        const bool asWarning = ctx.Settings.logLargeBalanceErrorAsWarning;
        // The setting is logged as "-1" or "0", the true/false notation of the settings.
        Report(ctx, std::string("Option [General]logLargeBalanceErrorAsWarning=") + (asWarning ? "-1" : "0"),
               Level::Debug);
        if (!asWarning) {
            return true;
        }
        Report(ctx,
               "Option [General]logLargeBalanceErrorAsWarning is TRUE, which means that all large balance "
               "errors are suppressed and only logged as warning.",
               Level::Debug);
        // Only these two codes are rewritten; any other nonzero code stays in the task unchanged.
        if (task.ReturnCode == 910 || task.ReturnCode == 102) {
            if (task.ReturnMessage.empty()) {
                task.ReturnMessage = "Large balance error in model";
            }
            Report(ctx, task.ReturnMessage, Level::Warning);
            task.ReturnCode = 0;
        }
        // True does not mean the code was changed, only that the check ran without failure.
        return true;
    } catch (...) {
        const Failure failure = CurrentFailure();
        Report(ctx,
               "Error in mod_Batch.CheckRtnCodeOnLargeBalanceError: " + std::to_string(failure.number) +
                   " (" + failure.description() + ")",
               Level::Error);
        return false;
    }
}

}  // namespace vld
