/*
 * Loads and saves a batch in either file format, chosen by the file's extension. A load is
 * followed by applying the base case, switching the diagnostics file and checking the
 * sub-parameter types. Load_VBF_XML_File is the entry point. ClearBatchDataStructure uses a save
 * and reload through it, then drops the items still marked deleted.
 */
#include "batch/BatchFile.h"

#include <algorithm>

#include "app/AppContext.h"
#include "app/ReportMessage.h"
#include "batch/BatchDiagnostics.h"
#include "batch/BatchErrors.h"
#include "batch/ClassicBatchFile.h"
#include "batch/XmlBatchFile.h"
#include "batch/enmSubParType.h"
#include "casefiles/BaseCase.h"
#include "casefiles/PathUtilities.h"
#include "casefiles/TextCase.h"

namespace vld {

namespace {

// Overwrites the batch's case fields with those ApplyBaseCase derives from ctx; only the
// description leaves through baseCaseText.
void ApplyBaseCaseTo(AppContext& ctx, BatchDefinition& batch, std::string& baseCaseText) {
    AppliedBaseCase applied = ApplyBaseCase(ctx);
    batch.CaseDir = std::move(applied.CaseDir);
    batch.CaseTitle = std::move(applied.CaseTitle);
    batch.SettingsFile = std::move(applied.SettingsFile);
    batch.CaseSettings = applied.CaseSettings;
    batch.CmtWorkDir = std::move(applied.CmtWorkDir);
    batch.WorkDir = std::move(applied.WorkDir);
    baseCaseText = std::move(applied.Description);
}

bool LoadEitherFormat(AppContext& ctx, BatchDefinition& batch) {
    // Any other extension is read as the classic format; only the XML load is wrapped here, its
    // failure reported as an error.
    if (!IsXmlBatchFile(batch.BatchFile)) {
        return Load_VBF_File(ctx, batch);
    }
    try {
        return Load_XML_File(ctx, batch);
    } catch (...) {
        ReportMessage(ctx, CurrentFailure().description() + " in Load_VBF_XML_File", MsgBox::Exclamation, "",
                      Level::Error, true);
        return false;
    }
}

}  // namespace

bool IsXmlBatchFile(const std::string& batchFile) {
    // Only the extension counts, in any letter case: "Run.XML" is XML, "run.xml.bak" is not.
    return ToLowerAscii(SplitPath(batchFile).extension) == "xml";
}

void SaveBatchFile(AppContext& ctx, BatchDefinition& batch) {
    if (IsXmlBatchFile(batch.BatchFile)) {
        Write_XML_File(ctx, batch);
    } else {
        Write_VBF_File(ctx, batch);
    }
}

bool Load_VBF_XML_File(AppContext& ctx, BatchDefinition& batch, std::string* baseCaseText) {
    try {
        if (!LoadEitherFormat(ctx, batch)) {
            return false;
        }
        if (baseCaseText) {
            ApplyBaseCaseTo(ctx, batch, *baseCaseText);
        }
        // Both follow-ups run only after a successful load, and the type check only when the
        // diagnostics file could be followed.
        return FollowBatchDiagnosticsFile(ctx, batch.BatchFile) && CheckInternalEnumerationSubParType(ctx);
    } catch (...) {
        ReportMessage(ctx, ProcedureErrorText(CurrentFailure(), "mod_VldAdvBatch.Load_VBF_XML_File"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

void ClearBatchDataStructure(AppContext& ctx, BatchDefinition& batch) {
    // SettingsFile is kept aside and swapped for a temporary name during the round trip, then
    // restored after the catch, even on failure.
    const std::string settingsFile = batch.SettingsFile;
    try {
        batch.SettingsFile = "tmp.$$$";
        SaveBatchFile(ctx, batch);
        // The load's result is not checked; the erase steps below run either way.
        Load_VBF_XML_File(ctx, batch, nullptr);
        // An XML file without parameter sets or outputs leaves the lists as they were; what is still
        // marked deleted then goes here.
        std::erase_if(batch.Parameters, [](const ParameterSet& set) { return set.Deleted; });
        std::erase_if(batch.Outputs, [](const OutputDefinition& output) { return output.Deleted; });
    } catch (...) {
        ReportMessage(ctx,
                      ProcedureErrorText(CurrentFailure(), "ClearBatchDataStructure of Module mod_Batch"),
                      MsgBox::Information, "", Level::Info, true);
    }
    batch.SettingsFile = settingsFile;
    batch.ItemsDeleted = false;
}

}  // namespace vld
