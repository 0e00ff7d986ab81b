/*
 * Loads and saves a batch definition in either the XML or the classic format, chosen by the
 * extension of its file name. A load reads the file through that format's loader, handing it a
 * callback that checks the project and current case. When a display text is wanted, it then copies
 * the resolved base case into the batch. Last, it follows the diagnostics file the batch names and
 * checks the sub-parameter type enumeration. Failures thrown on the way are reported and turned
 * into false.
 */
#include "run/BatchFile.h"

#include <algorithm>

#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "batch/ClassicBatchFile.h"
#include "batch/XmlBatchFile.h"
#include "batch/enmSubParType.h"
#include "casemanager/BaseCase.h"
#include "casemanager/BaseCaseCheck.h"
#include "run/AppContext.h"
#include "run/BatchDiagnostics.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

bool LoadEitherFormat(AppContext& ctx, BatchDefinition& batch) {
    // Called by the loaders when they need the base case confirmed; it checks the project and the
    // current case against the case manager under the main directory.
    const ConfirmBaseCase confirmBaseCase = [&ctx] {
        return CheckProjectAndCase(ctx.CaseManager(), ctx.Environment.Maindir, ctx.Environment.CurrentCase);
    };
    if (!IsXmlBatchFile(batch.BatchFile)) {
        return Load_VBF_File(ctx.Messages, ctx.Environment, batch, confirmBaseCase);
    }
    // Only the XML loader's failures are caught here; a failure thrown by the classic loader
    // reaches the catch in Load_VBF_XML_File, which reports it with its own procedure name.
    try {
        return Load_XML_File(ctx.Messages, ctx.Environment, batch, confirmBaseCase);
    } catch (...) {
        ReportMessage(ctx.Messages, CurrentFailure().description() + " in Load_VBF_XML_File",
                      MsgBox::Exclamation, "", Level::Error, true);
        return false;
    }
}

}  // namespace

void ApplyBaseCaseTo(AppContext& ctx, BatchDefinition& batch, std::string& baseCaseText) {
    AppliedBaseCase applied = ApplyBaseCase(ctx.ProgramIniFile, ctx.Environment.CurrentCase);
    batch.CaseDir = std::move(applied.CaseDir);
    batch.CaseTitle = std::move(applied.CaseTitle);
    batch.SettingsFile = std::move(applied.SettingsFile);
    batch.CaseSettings = applied.CaseSettings;
    batch.CmtWorkDir = std::move(applied.CmtWorkDir);
    batch.WorkDir = std::move(applied.WorkDir);
    // The description goes only into the display text, not into the batch.
    baseCaseText = std::move(applied.Description);
}

bool IsXmlBatchFile(const std::string& batchFile) {
    // The comparison ignores letter case, so RUN.XML and run.Xml both select the XML format.
    return ToLowerAscii(SplitPath(batchFile).extension) == "xml";
}

bool SaveBatchFile(AppContext& ctx, BatchDefinition& batch) {
    return IsXmlBatchFile(batch.BatchFile) ? Write_XML_File(ctx.Messages, ctx.Environment, batch)
                                           : Write_VBF_File(ctx.Messages, ctx.Environment, batch);
}

bool Load_VBF_XML_File(AppContext& ctx, BatchDefinition& batch, std::string* baseCaseText) {
    try {
        if (!LoadEitherFormat(ctx, batch)) {
            return false;
        }
        // A null baseCaseText skips the base case, so the batch keeps the case fields its file
        // gave it.
        if (baseCaseText) {
            ApplyBaseCaseTo(ctx, batch, *baseCaseText);
        }
        // The && stops when the diagnostics file cannot be followed, so the enumeration check runs
        // only after that succeeded.
        return FollowBatchDiagnosticsFile(ctx, batch.BatchFile) &&
               CheckInternalEnumerationSubParType(ctx.Messages);
    } catch (...) {
        ReportMessage(ctx.Messages, ProcedureErrorText(CurrentFailure(), "mod_VldAdvBatch.Load_VBF_XML_File"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld
