/*
 * Keeps the diagnostics writer in ctx on the file a loaded batch names. The writer is created on
 * first use and started when it is not running. Otherwise it is moved only when the configured
 * file differs from the one being written.
 */
#include "batch/BatchDiagnostics.h"

#include "app/AppContext.h"
#include "app/StartedLines.h"
#include "casefiles/FileUtilities.h"
#include "casefiles/PathUtilities.h"
#include "platform/FileSystem.h"

namespace vld {

bool FollowBatchDiagnosticsFile(AppContext& ctx, const std::string& batchFile) {
    if (!ctx.Diagnostics) {
        ctx.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx);
    }
    // An empty name leaves the writer on whatever file it uses.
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
    // Both names are resolved before comparing, so relative and absolute spellings of the same
    // file match.
    if (ResolveRelativePath(ctx.FloxDiagnosticsFile) == ResolveRelativePath(diagnostics.FileName())) {
        return true;
    }
    platform::RemoveFile(diagnostics.FileName());  // exactly this file: the name is not a pattern
    if (!diagnostics.Start(ctx.FloxDiagnosticsFile, false)) {
        return false;
    }
    // The switch is recorded in the new file, naming the batch file that caused it.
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
