/*
 * Loads a batch file into the context, replacing the whole batch and clearing the base case before
 * loading, so a failed load leaves no base case or old batch behind.
 */
#include "app/OpenBatchFile.h"

#include "run/AppContext.h"
#include "run/BatchFile.h"
#include "services/BusyCursor.h"

namespace vld {

bool OpenBatchFile(AppContext& ctx, const std::string& batchFile, std::string* baseCaseText) {
    ctx.Environment.CurrentCase = cCase{};
    const BusyCursor busy(*ctx.Observer);
    ctx.Batch = BatchDefinition{};
    // This setting is copied after the reset, because the freshly built batch would otherwise
    // carry the default value.
    ctx.Batch.ClearWorkingDirectories = ctx.ClearWorkingDirectoriesSetting;
    ctx.Batch.BatchFile = batchFile;
    std::string description;
    const bool loaded = Load_VBF_XML_File(ctx, ctx.Batch, &description);
    // The description is handed over whether or not the load succeeded.
    if (baseCaseText) {
        *baseCaseText = std::move(description);
    }
    return loaded;
}

}  // namespace vld
