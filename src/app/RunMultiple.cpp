/*
 * Runs several batch files one after another with message boxes suppressed, then summarises how
 * each ended. RunMultiple holds one QuietScope for the whole loop. RunOne loads each file through
 * the given steps, runs it and saves its output, batch file and job table, turning the results
 * into Ran, Failed or Skipped. RunMultipleSummary turns the collected results into one message
 * text.
 */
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
    // The destructor clears the flag rather than restoring its earlier value. It also runs when a
    // step throws, so message boxes come back either way.
    ~QuietScope() { ctx_.Messages.QuietRun = false; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

  private:
    AppContext& ctx_;
};

BatchFileOutcome RunOne(AppContext& ctx, const std::string& batchFile, const BatchSteps& steps,
                        const std::function<void(const std::string&)>& fileOpened) {
    // Each batch may name another base case: its run lists what that case lets vary anew.
    ctx.AllowedParametersLoaded = false;
    const bool loaded = steps.OpenBatchFile(ctx, batchFile);
    // The callback runs even after a failed load, so every attempted file is reported.
    if (fileOpened) {
        fileOpened(batchFile);
    }
    if (!loaded) {
        return BatchFileOutcome::Skipped;
    }
    if (!steps.StartBatchRun(ctx)) {
        return BatchFileOutcome::Failed;
    }
    // All three saves run even when an earlier one fails; any failure makes the batch Failed.
    const bool outputSaved = steps.SaveUserDefinedOutput(ctx);
    const bool batchSaved = SaveBatchFile(ctx, ctx.Batch);
    Write_ParameterSettings(ctx, ctx.Batch);
    return outputSaved && batchSaved ? BatchFileOutcome::Ran : BatchFileOutcome::Failed;
}

}  // namespace

std::vector<BatchFileResult> RunMultiple(AppContext& ctx, const std::vector<std::string>& batchFiles,
                                         const BatchSteps& steps,
                                         const std::function<void(const std::string&)>& fileOpened) {
    const QuietScope quiet(ctx);
    std::vector<BatchFileResult> results;
    for (const std::string& batchFile : batchFiles) {
        // There is one result per listed file, in list order; a file listed twice runs twice.
        results.push_back({batchFile, RunOne(ctx, batchFile, steps, fileOpened)});
    }
    return results;
}

std::string RunMultipleSummary(const std::vector<BatchFileResult>& results) {
    // Lines are joined with "\r\n", e.g. "Run Multiple has ended:\r\nran: a.xml\r\nskipped, it
    // could not be loaded: b.xml".
    std::string text = "Run Multiple has ended:";
    for (const BatchFileResult& result : results) {
        switch (result.Outcome) {
            case BatchFileOutcome::Ran:
                text += "\r\nran: ";
                break;
            case BatchFileOutcome::Failed:
                text += "\r\nfailed: ";
                break;
            case BatchFileOutcome::Skipped:
                text += "\r\nskipped, it could not be loaded: ";
                break;
        }
        text += result.BatchFile;
    }
    return text;
}

}  // namespace vld
