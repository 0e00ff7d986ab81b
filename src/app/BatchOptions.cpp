/*
 * Moves the "Batch Options" values between the context and a BatchOptions value and formats the
 * stored file patterns. WriteDiagnostics is not stored anywhere: it is derived from whether the
 * diagnostics file name is non-empty.
 */
#include "app/BatchOptions.h"

#include "run/AppContext.h"

namespace vld {

BatchOptions BatchOptionsOf(const AppContext& ctx) {
    const std::string& diagnostics = ctx.Environment.FloxDiagnosticsFile;
    return {ctx.Batch.StoreWorkDir, ctx.Batch.StoreOutputInOneFile, !diagnostics.empty(), diagnostics};
}

void ApplyBatchOptions(AppContext& ctx, const BatchOptions& options) {
    ctx.Batch.StoreWorkDir = options.StoreWorkDir;
    ctx.Batch.StoreOutputInOneFile = options.StoreOutputInOneFile;
    // Switching diagnostics off empties the name, so a later BatchOptionsOf reports
    // WriteDiagnostics false.
    ctx.Environment.FloxDiagnosticsFile = options.WriteDiagnostics ? options.FloxDiagnosticsFile : "";
}

std::string StoredFilesText(const std::string& storeWorkDirFilesExt) {
    std::string text;
    for (char c : storeWorkDirFilesExt) {
        // For example "*.his|*.txt" becomes "*.his, *.txt".
        text += c == '|' ? std::string(", ") : std::string(1, c);
    }
    return text;
}

}  // namespace vld
