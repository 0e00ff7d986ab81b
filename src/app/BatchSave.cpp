/*
 * Saves the loaded batch. SavePathsOf derives the folder, the data path and the merged .his path
 * from the batch file name. SaveBatch first checks that there is a base case and that the batch
 * has a file name of its own. It then writes the derived paths into the batch and saves the
 * user-defined output, the batch file and the parameter settings, in that order.
 */
#include "app/BatchSave.h"

#include "base/PathUtilities.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "run/BatchFile.h"
#include "run/JobTable.h"
#include "run/OutputSaving.h"
#include "services/BusyCursor.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

SavePaths SavePathsOf(const std::string& batchFile, const std::string& dataPath, PathStyle style) {
    const SplitPathResult parts = SplitPath(batchFile, style);
    SavePaths paths;
    paths.Folder = parts.directoryBase;
    // An empty data path falls back to the folder, so the .his file then lands in the batch's own
    // folder.
    paths.DataPath = dataPath.empty() ? paths.Folder : dataPath;
    paths.ResultsHisFile = paths.DataPath + style.separator + parts.baseName + ".his";
    return paths;
}

SaveResult SaveBatch(AppContext& ctx) {
    BatchDefinition& batch = ctx.Batch;
    // A base case equal to a default-built cCase means none is loaded.
    if (ctx.Environment.CurrentCase == cCase{}) {
        ReportMessage(ctx.Messages, "Nothing to save as no base case is defined.\r\nOperation cancelled.",
                      MsgBox::Information, "", Level::Info, true);
        return SaveResult::NotSaved;
    }
    // The placeholder name of a new batch counts as no name, so the caller must ask for one before
    // anything is written.
    if (batch.BatchFile.empty() || batch.BatchFile == kNewBatchFile) {
        return SaveResult::SaveAsNeeded;
    }
    // The busy cursor lasts until the function returns, covering every write below.
    const BusyCursor busy(*ctx.Observer);
    const SavePaths paths = SavePathsOf(batch.BatchFile, batch.DataPath, PathStyle::Native());
    // The paths are stored in the batch before it is saved, so the batch file records them.
    batch.DataPath = paths.DataPath;
    batch.ResultsHisFile = paths.ResultsHisFile;
    std::string error;
    if (!paths.Folder.empty() && !platform::IsDirectory(paths.Folder)) {
        platform::MakeDirectory(paths.Folder, error);
    }
    if (batch.ResultsPresent) {
        SaveUserDefinedOutput(ctx, batch);
    }
    // When the batch file cannot be written, the parameter settings are not written either.
    if (!SaveBatchFile(ctx, batch)) {
        return SaveResult::NotSaved;
    }
    Write_ParameterSettings(ctx, batch);
    return SaveResult::Saved;
}

}  // namespace vld
