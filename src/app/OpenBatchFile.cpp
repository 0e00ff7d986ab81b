#include "app/OpenBatchFile.h"

#include "run/AppContext.h"
#include "run/BatchFile.h"

namespace vld {

bool OpenBatchFile(AppContext& ctx, const std::string& batchFile) {
    ctx.Environment.CurrentCase = cCase{};
    ctx.Observer->BusyCursor(true);
    ctx.Batch.BatchFile = batchFile;
    std::string baseCaseText;
    const bool loaded = Load_VBF_XML_File(ctx, ctx.Batch, &baseCaseText);
    ctx.Observer->BusyCursor(false);
    return loaded;
}

}  // namespace vld
