/*
 * Tests how SavePathsOf and SaveBatch turn a batch file name into the results folder, the .his
 * file and the files written. Other tests check when saving is refused or needs Save As. The
 * fixture works in the folder dir, and message boxes are collected in sink.
 */
#include "app/BatchSave.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/RunTestSupport.h"

namespace vld {
namespace {

namespace fs = std::filesystem;

TEST(BatchSaveTest, PathsFollowTheBatchFileName) {
    // Everything from the first dot is dropped, so "results.run.vbf" gives the folder "results".
    // With an empty data path, the data path is that folder. A given data path such as "/data"
    // holds the .his file instead: "/data/demo.his".
    const SavePaths paths = SavePathsOf("D:\\b\\results.run.vbf", "", PathStyle::Windows());
    EXPECT_EQ(paths.Folder, "D:\\b\\results");
    EXPECT_EQ(paths.DataPath, "D:\\b\\results");
    EXPECT_EQ(paths.ResultsHisFile, "D:\\b\\results\\results.his");
    EXPECT_EQ(SavePathsOf("/b/demo.xml", "/data", PathStyle::Posix()).ResultsHisFile, "/data/demo.his");
}

class SaveBatchTest : public ::testing::Test, protected test::CommandLineContext {
  protected:
    SaveBatchTest() {
        ctx.Messages.BatchMode = false;
        ctx.Messages.Diagnostics.reset();
        // A base case with all four fields set; the first test clears it.
        ctx.Environment.CurrentCase = {"P", dir.file("P.lit"), "Base", dir.file("P.lit/1")};
        ctx.Batch.BatchFile = dir.file("results.run.vbf");
        ctx.Batch.CmtWorkDir = dir.path().string();
    }
};

TEST_F(SaveBatchTest, WithoutBaseCaseNothingIsSaved) {
    // An empty current case counts as no base case: one information box is shown and no file is
    // written.
    ctx.Environment.CurrentCase = {};
    EXPECT_EQ(SaveBatch(ctx), SaveResult::NotSaved);
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{
                                  "Nothing to save as no base case is defined.\r\nOperation cancelled."});
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Information);
    EXPECT_FALSE(fs::exists(ctx.Batch.BatchFile));
}

TEST_F(SaveBatchTest, ANewBatchNeedsAName) {
    // Both an empty name and the default new batch name ask for Save As, without any message.
    for (const char* name : {"", kNewBatchFile}) {
        ctx.Batch.BatchFile = name;
        EXPECT_EQ(SaveBatch(ctx), SaveResult::SaveAsNeeded);
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(SaveBatchTest, WritesTheFileTheJobTableAndMakesTheResultsFolder) {
    // For dir/results.run.vbf, the data path becomes dir/results and the .his file
    // dir/results/results.his. The job table results_par.csv is written in that folder too.
    EXPECT_EQ(SaveBatch(ctx), SaveResult::Saved);
    EXPECT_EQ(ctx.Batch.DataPath, dir.file("results"));
    EXPECT_EQ(ctx.Batch.ResultsHisFile, dir.file("results/results.his"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "results"));
    EXPECT_TRUE(fs::exists(ctx.Batch.BatchFile));
    EXPECT_TRUE(fs::exists(dir.path() / "results/results_par.csv"));
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(SaveBatchTest, AFileThatCannotBeWrittenIsNotSaved) {
    // The target inside.vbf already exists as a directory, so writing the batch file fails and a
    // message box is shown.
    ctx.Batch.BatchFile = dir.file("results.run.vbf/inside.vbf");
    fs::create_directories(dir.path() / "results.run.vbf");
    fs::create_directories(dir.path() / "results.run.vbf/inside.vbf");
    EXPECT_EQ(SaveBatch(ctx), SaveResult::NotSaved);
    ASSERT_FALSE(sink.boxes.empty());
}

}  // namespace
}  // namespace vld
