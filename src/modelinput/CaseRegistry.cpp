/*
 * Small helpers shared by the meteo writers. They cover a debug-level progress report and setting
 * or reading registry aliases through the job's optional case manager. They also run a writer body
 * with any exception turned into a report, and check that a source file exists.
 */
#include "modelinput/CaseRegistry.h"

#include "casemanager/clsCMT.h"
#include "modelinput/JobUpdate.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

void ReportMeteoStep(Reporter& messages, const std::string& text) {
    ReportMessage(messages, text, MsgBox::Information, "", Level::Debug, false);
}

bool RegisterCaseFile(JobUpdate& update, const std::string& alias, const std::string& file) {
    // Without a case manager the alias step counts as done, so writers also run when no case
    // registry is in use.
    return update.cmt == nullptr || update.cmt->Vervang(alias, file);
}

std::string RegisteredCaseFile(JobUpdate& update, const std::string& alias) {
    return update.cmt != nullptr && update.cmt->HasAlias(alias) ? update.cmt->GetFileName(alias) : "";
}

bool RunWriterReported(JobUpdate& update, const std::string& procedure, const std::function<bool()>& body) {
    try {
        return body();
    } catch (...) {
        ReportMessage(update.messages, ProcedureErrorText(CurrentFailure(), procedure), MsgBox::Information,
                      "", Level::Info, true);
        return false;
    }
}

bool MeteoSourceExists(JobUpdate& update, const std::string& file) {
    if (FileExists(file)) {
        return true;
    }
    ReportMessage(update.messages, "File with meteo data does not exist: " + file, MsgBox::Exclamation, "",
                  Level::Error, true);
    return false;
}

}  // namespace vld
