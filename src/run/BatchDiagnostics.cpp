#include "run/BatchDiagnostics.h"

#include "base/PathUtilities.h"
#include "run/AppContext.h"
#include "services/StartedLines.h"

namespace vld {

bool FollowBatchDiagnosticsFile(AppContext& ctx, const std::string& batchFile) {
    if (!ctx.Messages.Diagnostics) {
        ctx.Messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx.Messages);
    }
    // A worker keeps its job's lines in its own file, from which the run that started it takes them.
    if (ctx.Environment.FloxDiagnosticsFile.empty() || ctx.IsWorker()) {
        return true;
    }
    clsXMLFloxDiagnostics& diagnostics = *ctx.Messages.Diagnostics;
    if (!diagnostics.Started()) {
        if (!diagnostics.Start(ctx.Environment.FloxDiagnosticsFile, true)) {
            return false;
        }
        AddStartedLines(ctx.Messages, ctx.CommandLine);
        return true;
    }
    if (ResolveRelativePath(ctx.Environment.FloxDiagnosticsFile) ==
        ResolveRelativePath(diagnostics.FileName())) {
        return true;
    }
    // The log is never lost: when the batch's file cannot be started the run goes on in the current one.
    const std::string current = diagnostics.FileName();
    if (!diagnostics.MoveTo(ctx.Environment.FloxDiagnosticsFile)) {
        diagnostics.AddLine(Level::Error,
                            "The diagnostic file defined in the file " + batchFile + " cannot be started: " +
                                ctx.Environment.FloxDiagnosticsFile + "; the lines stay in " + current,
                            true, true);
        return true;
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
