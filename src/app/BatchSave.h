#pragma once

#include <string>

#include "platform/PathStyle.h"

namespace vld {

struct AppContext;

// Where a save puts a batch's results: the folder named after the batch file (its folder + the file
// name up to the first "."), the data path (that folder unless the batch has one) and the merged
// result file in it.
struct SavePaths {
    std::string Folder;
    std::string DataPath;
    std::string ResultsHisFile;
};
SavePaths SavePathsOf(const std::string& batchFile, const std::string& dataPath, PathStyle style);

enum class SaveResult {
    Saved,
    SaveAsNeeded,  // the batch has no file of its own yet: the window asks for one
    NotSaved,      // nothing to save, or the file could not be written (reported)
};

// File > Save of the window: the data paths, the user-defined output first when results are present,
// the batch file and its job table.
SaveResult SaveBatch(AppContext& ctx);

// The name a new batch has until it is saved under a name of its own.
inline constexpr const char* kNewBatchFile = "Batch_001.vbf";

}  // namespace vld
