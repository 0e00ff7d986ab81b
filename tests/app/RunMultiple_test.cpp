/*
 * RunMultiple loads each batch file through the injected BatchSteps, with QuietRun on during the
 * sequence and off again afterwards. For each file the order is: open, the recent-file callback
 * (even when loading fails), and, only if loading succeeded, the run. Only after a successful run
 * are the user-defined output, the batch file and a parameter CSV under DataPath saved. The
 * returned results feed a summary listing each file as ran, skipped or failed.
 */
#include "app/RunMultiple.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/RunTestSupport.h"

namespace vld {
namespace {

namespace fs = std::filesystem;

// Three batch files: the second does not load, the third loads but its run fails.
TEST(RunMultipleTest, RunsEachLoadedBatchQuietlyAndSavesWhatRan) {
    test::CommandLineContext run;
    AppContext& ctx = run.ctx;
    // With BatchMode off, the quiet run alone must keep message boxes away; the end of the test
    // checks that none were shown.
    ctx.Messages.BatchMode = false;
    std::vector<std::string> events;
    BatchSteps steps;
    steps.OpenBatchFile = [&](AppContext& c, const std::string& file) {
        events.push_back("open " + file + (c.Messages.QuietRun ? " quietly" : ""));
        c.Batch = BatchDefinition{};
        c.Batch.BatchFile = run.dir.file(file);
        c.Batch.CmtWorkDir = run.dir.path().string();
        c.Batch.DataPath = run.dir.file(file.substr(0, file.find('.')));
        return file != "b.vbf";
    };
    steps.StartBatchRun = [&](AppContext& c) {
        // Each batch may have another base case: its run lists what that case lets vary anew.
        EXPECT_FALSE(c.AllowedParametersLoaded);
        c.AllowedParametersLoaded = true;
        events.push_back("run " + c.Batch.BatchFile.substr(c.Batch.BatchFile.size() - 5));
        // Only a.vbf runs successfully. c.xml loads but fails, so nothing is saved for it.
        return c.Batch.BatchFile.ends_with("a.vbf");
    };
    steps.SaveUserDefinedOutput = [&](AppContext&) {
        events.push_back("save output");
        return true;
    };

    const std::vector<BatchFileResult> results =
        RunMultiple(ctx, {"a.vbf", "b.vbf", "c.xml"}, steps,
                    [&](const std::string& file) { events.push_back("recent " + file); });

    EXPECT_EQ(events, (std::vector<std::string>{"open a.vbf quietly", "recent a.vbf", "run a.vbf",
                                                "save output", "open b.vbf quietly", "recent b.vbf",
                                                "open c.xml quietly", "recent c.xml", "run c.xml"}));
    EXPECT_FALSE(ctx.Messages.QuietRun);
    // The successful run writes the batch file and a/a_par.csv, the CSV going into its DataPath
    // folder.
    EXPECT_TRUE(fs::exists(run.dir.path() / "a.vbf"));
    EXPECT_TRUE(fs::exists(run.dir.path() / "a/a_par.csv"));
    EXPECT_FALSE(fs::exists(run.dir.path() / "c.xml"));
    EXPECT_TRUE(run.sink.boxes.empty());
    EXPECT_EQ(
        RunMultipleSummary(results),
        "Run Multiple has ended:\r\nran: a.vbf\r\nskipped, it could not be loaded: b.vbf\r\nfailed: c.xml");
}

}  // namespace
}  // namespace vld
