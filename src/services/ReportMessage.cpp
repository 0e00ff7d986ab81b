/*
 * Routes every report either to a message box through the sink or to one line of the diagnostics
 * file. Any level-1 message sets ErrorReported, whichever way it goes.
 */
#include "services/ReportMessage.h"

#include "platform/FileSystem.h"
#include "services/Reporter.h"

namespace vld {

namespace {

std::string OnOneLine(std::string text) {
    // Each CR LF becomes one space so a multi-line prompt stays one diagnostics line; a lone LF is
    // kept.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1)) {
        text.replace(at, 2, " ");
    }
    return text;
}

}  // namespace

int ReportMessage(Reporter& messages, const std::string& prompt, int buttons, const std::string& title,
                  int level, bool flush) {
    messages.ErrorReported = messages.ErrorReported || level == Level::Error;
    if (!messages.Diagnostics || !messages.BatchMode) {
        if (messages.QuietRun || level == Level::Debug) {
            return Answer::None;
        }
        return messages.Sink->ShowMessageBox(prompt, buttons, title.empty() ? messages.ProgramTitle : title);
    }
    // A diagnostics object with no file name is replaced by a new one started in the current
    // directory. When that start fails, the message is dropped; otherwise an error line about the
    // missing start comes first, then the message.
    if (messages.Diagnostics->FileName().empty()) {
        messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
        if (!messages.Diagnostics->Start(platform::CurrentDirectory() + "/VldBatch_diagnostics.xml", true)) {
            return Answer::None;
        }
        messages.Diagnostics->AddLine(
            Level::Error, "Diagnostics could not be created, because still not initialised.", true, true);
    }
    messages.Diagnostics->AddLine(level, OnOneLine(prompt), flush, true);
    // In command-line mode nobody answers, so every report gets Cancel.
    return Answer::Cancel;
}

}  // namespace vld
