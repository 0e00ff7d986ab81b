#include "app/RunMultiple.h"

#include "run/AppContext.h"
#include "run/BatchFile.h"
#include "run/JobTable.h"

namespace vld {

namespace {

// No message boxes while the batches run, however the loop ends.
class QuietScope {
  public:
    explicit QuietScope(AppContext& ctx) : ctx_(ctx) { ctx_.Messages.QuietRun = true; }
    ~QuietScope() { ctx_.Messages.QuietRun = false; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

  private:
    AppContext& ctx_;
};

void RunOne(AppContext& ctx, const std::string& batchFile, const BatchSteps& steps,
            const std::function<void(const std::string&)>& fileOpened) {
    const bool loaded = steps.OpenBatchFile(ctx, batchFile);
    if (fileOpened) {
        fileOpened(batchFile);
    }
    if (loaded && steps.StartBatchRun(ctx)) {
        steps.SaveUserDefinedOutput(ctx);
        SaveBatchFile(ctx, ctx.Batch);
        Write_ParameterSettings(ctx, ctx.Batch);
    }
}

}  // namespace

void RunMultiple(AppContext& ctx, const std::vector<std::string>& batchFiles, const BatchSteps& steps,
                 const std::function<void(const std::string&)>& fileOpened) {
    const QuietScope quiet(ctx);
    for (const std::string& batchFile : batchFiles) {
        RunOne(ctx, batchFile, steps, fileOpened);
    }
}

}  // namespace vld
