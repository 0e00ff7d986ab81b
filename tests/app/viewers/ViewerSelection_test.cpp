/*
 * Tests the functions that turn a grid selection into the jobs the viewers show, label those jobs,
 * find each job's store folder and choose where the side-view paths dialog opens. Most tests run a
 * table of cases through one function, with a batch of 6 jobs where a count is needed. A
 * GridSelection holds the active row, the active column and blocks written as first row, first
 * column, last row, last column.
 */
#include "app/viewers/ViewerSelection.h"

#include <gtest/gtest.h>

#include "batch/BatchDefinition.h"
#include "platform/FileSystem.h"

namespace vld {
namespace {

// The map follows the active row, or the active column when flipped. Row or column 0 is the header
// and gives job 0, as does anything past the sixth job, and selected blocks are ignored.
TEST(ViewerSelectionTest, TheMapShowsTheActiveRowOrFlippedTheActiveColumn) {
    struct Case {
        GridSelection selection;
        bool flipped;
        int job;
    };
    const Case cases[] = {
        {{3, 1, {}}, false, 3},
        {{3, 5, {}}, true, 5},
        {{0, 2, {}}, false, 0},              // the header row
        {{2, 0, {}}, true, 0},               // the header column
        {{7, 1, {}}, false, 0},              // beyond the last job
        {{2, 1, {{2, 1, 4, 3}}}, false, 2},  // a block does not change the job
    };
    for (const Case& c : cases) {
        // Streaming the active row names the failing case in the message.
        EXPECT_EQ(MapViewerJob(c.selection, c.flipped, 6), c.job) << c.selection.activeRow;
    }
}

// Each block contributes its rows from first to last, blocks in the order listed. Header row 0 and
// rows past job 6 are dropped, and a repeated job keeps only its first place. For blocks 2..4 then
// 3..5 this gives 2, 3, 4, 5. With no blocks only the active row counts, and a header active row
// gives nothing.
TEST(ViewerSelectionTest, TheSideViewTakesEveryRowOfEveryBlockInSelectionOrder) {
    struct Case {
        GridSelection selection;
        std::vector<int> jobs;
    };
    const Case cases[] = {
        {{4, 2, {}}, {4}},                                     // the active row alone
        {{5, 1, {{2, 1, 3, 4}, {5, 2, 5, 2}}}, {2, 3, 5}},     // rows 2 to 3 and row 5
        {{2, 1, {{5, 1, 5, 1}, {2, 1, 3, 1}}}, {5, 2, 3}},     // in the order selected
        {{1, 1, {{0, 0, 2, 9}}}, {1, 2}},                      // the header row is no job
        {{6, 1, {{5, 1, 9, 1}}}, {5, 6}},                      // rows beyond the last job
        {{3, 1, {{2, 1, 4, 1}, {3, 2, 5, 2}}}, {2, 3, 4, 5}},  // a job selected twice counts once
        {{0, 0, {}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SideViewJobs(c.selection, 6), c.jobs);
    }
}

// A single job's label is its trimmed name, empty even when the name is blank. In a multiple
// selection a blank name becomes "Job N", and a long name is kept whole.
TEST(ViewerSelectionTest, LabelsAreTrimmedNamesAndEmptyNamesGetTheJobNumberInAMultipleSelection) {
    BatchDefinition batch;
    batch.JobName.Recreate(4);
    batch.JobName.Set(1, "  wet year ");
    batch.JobName.Set(3, "a job name longer than twenty");
    batch.JobName.Set(4, "   ");
    EXPECT_EQ(JobLabels(batch, {2}), std::vector<std::string>{""});
    EXPECT_EQ(JobLabels(batch, {4}), std::vector<std::string>{""});
    EXPECT_EQ(JobLabels(batch, {1}), std::vector<std::string>{"wet year"});
    EXPECT_EQ(JobLabels(batch, {3, 2, 1, 4}),
              (std::vector<std::string>{"a job name longer than twenty", "Job 2", "wet year", "Job 4"}));
}

// A job without its own store folder gets current directory + "/" + DataPath + "/Job" + its number
// in five digits, so job 1 gives ".../results/Job00001".
TEST(ViewerSelectionTest, StoreFoldersAreTheJobsOwnOrTheDefaultTakenFromTheCurrentDirectory) {
    BatchDefinition batch;
    batch.DataPath = "results";
    batch.StoreDir.Recreate(3);
    batch.StoreDir.Set(2, "/data/stored two");
    const std::string here = platform::CurrentDirectory();
    EXPECT_EQ(JobStoreDir(batch, 1), here + "/results/Job00001");
    EXPECT_EQ(JobStoreDir(batch, 2), "/data/stored two");
}

// The project path plus "/fixed" wins when it is non-empty, then the second folder, then the
// third.
TEST(ViewerSelectionTest, TheSideViewPathsDialogStartsInTheProjectsFixedFolderElseMaindirElseHere) {
    EXPECT_EQ(SideViewPathsFolder("/p/DEMO.lit", "/veldo", "/here"), "/p/DEMO.lit/fixed");
    EXPECT_EQ(SideViewPathsFolder("", "/veldo", "/here"), "/veldo");
    EXPECT_EQ(SideViewPathsFolder("", "", "/here"), "/here");
}

}  // namespace
}  // namespace vld
