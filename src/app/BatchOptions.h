#pragma once

#include <string>

namespace vld {

struct AppContext;

// The settings of "Batch Options".
struct BatchOptions {
    bool StoreWorkDir = false;
    bool StoreOutputInOneFile = false;
    bool WriteDiagnostics = false;
    std::string FloxDiagnosticsFile;
    bool operator==(const BatchOptions&) const = default;
};

BatchOptions BatchOptionsOf(const AppContext& ctx);
// Takes the options over; the diagnostics file is emptied when it is not to be written.
void ApplyBatchOptions(AppContext& ctx, const BatchOptions& options);

// The "Files:" text: the patterns of StoreWorkDirFilesExt joined by ", " instead of "|".
std::string StoredFilesText(const std::string& storeWorkDirFilesExt);

}  // namespace vld
