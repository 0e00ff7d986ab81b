/*
 * Sends a message either to a message box or, when running headless with a diagnostics object, to
 * the diagnostics file as one line.
 */
#include "app/ReportMessage.h"

#include "app/AppContext.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

std::string OnOneLine(std::string text) {
    // Only "\r\n" pairs become one space each; a lone "\n" stays.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1)) {
        text.replace(at, 2, " ");
    }
    return text;
}

}  // namespace

int ReportMessage(AppContext& ctx, const std::string& prompt, int buttons, const std::string& title,
                  int level, bool flush) {
    // The file route needs both a diagnostics object and batch mode; otherwise a quiet run or a
    // debug message shows nothing.
    if (!ctx.Diagnostics || !ctx.BatchMode) {
        if (ctx.QuietRun || level == Level::Debug) {
            return Answer::None;
        }
        return ctx.Sink->ShowMessageBox(prompt, buttons, title.empty() ? ctx.ProgramTitle : title);
    }
    // A diagnostics object that has no file yet is replaced by one that writes to the current
    // directory.
    if (ctx.Diagnostics->FileName().empty()) {
        ctx.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx);
        if (!ctx.Diagnostics->Start(platform::CurrentDirectory() + "/VldBatch_diagnostics.xml", true)) {
            return Answer::None;
        }
        ctx.Diagnostics->AddLine(
            Level::Error, "Diagnostics could not be created, because still not initialised.", true, true);
    }
    ctx.Diagnostics->AddLine(level, OnOneLine(prompt), flush, true);
    // Headless callers always get Cancel, so any question acts as cancelled.
    return Answer::Cancel;
}

}  // namespace vld
