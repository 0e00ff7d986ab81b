#include "batch/BatchFile.h"

#include <algorithm>
#include <cstdio>

#include "app/AppContext.h"
#include "app/ReportMessage.h"
#include "batch/BatchErrors.h"
#include "batch/CaseManagerSeam.h"
#include "batch/ClassicBatchFile.h"
#include "batch/XmlBatchFile.h"
#include "batch/enmSubParType.h"
#include "casefiles/FileUtilities.h"
#include "casefiles/PathUtilities.h"
#include "casefiles/TextCase.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

std::string VersionText() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d.%03d", VLDBATCH_VERSION_MAJOR, VLDBATCH_VERSION_MINOR,
                  VLDBATCH_VERSION_PATCH);
    return text;
}

void AddStartedLines(AppContext& ctx) {
    clsXMLFloxDiagnostics& diagnostics = *ctx.Diagnostics;
    diagnostics.AddLine(Level::Info, "Started", false, true);
    diagnostics.AddLine(Level::Debug, "Commandline = " + ctx.CommandLine, false, true);
    diagnostics.AddLine(Level::Debug, "Startup directory = " + platform::CurrentDirectory(), false, true);
    diagnostics.AddLine(Level::Debug,
                        "Current version of " + ctx.ExecutableName + " = " + VersionText() + ", " +
                            DefaultDateTimeText(ProgramFileDate()),
                        true, true);
}

// A batch may name its own diagnostics file: the writer moves to it (keeping its lines) or starts on it.
bool FollowBatchDiagnosticsFile(AppContext& ctx, const std::string& batchFile) {
    if (!ctx.Diagnostics) {
        ctx.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx);
    }
    if (ctx.FloxDiagnosticsFile.empty()) {
        return true;
    }
    clsXMLFloxDiagnostics& diagnostics = *ctx.Diagnostics;
    if (!diagnostics.Started()) {
        if (!diagnostics.Start(ctx.FloxDiagnosticsFile, true)) {
            return false;
        }
        AddStartedLines(ctx);
        return true;
    }
    if (ResolveRelativePath(ctx.FloxDiagnosticsFile) == ResolveRelativePath(diagnostics.FileName())) {
        return true;
    }
    DeleteFile(diagnostics.FileName());
    if (!diagnostics.Start(ctx.FloxDiagnosticsFile, false)) {
        return false;
    }
    diagnostics.AddLine(
        Level::Info, "Switched to another diagnostic file as defined in the file " + batchFile, false, true);
    diagnostics.AddLine(Level::Info,
                        "The default diagnostic file as defined in the vldbatch.ini is different from the "
                        "definition in the file " +
                            batchFile,
                        true, true);
    return true;
}

bool LoadEitherFormat(AppContext& ctx, BatchDefinition& batch) {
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
            ResolveBaseCase(ctx, batch, baseCaseText);
        }
        return FollowBatchDiagnosticsFile(ctx, batch.BatchFile) && CheckInternalEnumerationSubParType(ctx);
    } catch (...) {
        ReportMessage(ctx, ProcedureErrorText(CurrentFailure(), "mod_VldAdvBatch.Load_VBF_XML_File"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

void ClearBatchDataStructure(AppContext& ctx, BatchDefinition& batch) {
    const std::string settingsFile = batch.SettingsFile;
    try {
        batch.SettingsFile = "tmp.$$$";
        SaveBatchFile(ctx, batch);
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
