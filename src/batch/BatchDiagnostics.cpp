#include "batch/BatchDiagnostics.h"

#include <cstdio>

#include "app/AppContext.h"
#include "casefiles/FileUtilities.h"
#include "casefiles/PathUtilities.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

std::string VersionText() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d.%03d", VLDBATCH_VERSION_MAJOR, VLDBATCH_VERSION_MINOR,
                  VLDBATCH_VERSION_PATCH);
    return text;
}

}  // namespace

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
    platform::RemoveFile(diagnostics.FileName());  // exactly this file: the name is not a pattern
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

}  // namespace vld
