/*
 * Tests JobGrid, the table of a batch's jobs, and ResultTexts, the per-job store of output texts.
 * Rebuild puts headers in row 0 and one row per job. Its columns are Job ID, Job Name, one per
 * sub-parameter and one per output, and it fills the sub-parameter cells from each job's class
 * index. Flip transposes the table and keeps result texts and crash marks. Faults in the class
 * indexes are reported through Reporter into the RecordingSink.
 */
#include "run/JobGrid.h"

#include <gtest/gtest.h>

#include "batch/BatchDefinition.h"
#include "run/ResultTexts.h"
#include "run/RunTestSupport.h"
#include "services/Reporter.h"

namespace vld {
namespace {

using test::Sub;

// Only the export location is set, and it becomes the output's column header.
OutputDefinition Output(const std::string& location) {
    OutputDefinition output;
    output.OutputExportLocation = location;
    return output;
}

// Two sets with 2 and 1 sub-parameters, 3 outputs, jobs of all classes.
class JobGridTest : public ::testing::Test {
  protected:
    // JobClassIndex is indexed (job, set) from 1. Job 1 takes class 1 of both sets. Job 2 takes
    // class 2 of set 1, giving "40" and "b.evt", and class 1 of set 2. Job 2 is left without a
    // name.
    JobGridTest() {
        batch.Parameters.resize(2);
        batch.Parameters[0].NumberOfClasses = 2;
        batch.Parameters[0].SubParameters = {Sub(enmSubParType::flow_qc_boundary, "B1", {"15", "40"}),
                                             Sub(enmSubParType::rainfallfile, "rain", {"a.evt", "b.evt"})};
        batch.Parameters[1].NumberOfClasses = 1;
        batch.Parameters[1].SubParameters = {Sub(enmSubParType::flow_hc_boundary, "B2", {"0.45"})};
        batch.Outputs = {Output("N1"), Output("N2"), Output("N3")};
        batch.NumberOfJobs = 2;
        batch.JobClassIndex.Recreate(2, 2);
        batch.JobClassIndex(1, 1) = 1;
        batch.JobClassIndex(1, 2) = 1;
        batch.JobClassIndex(2, 1) = 2;
        batch.JobClassIndex(2, 2) = 1;
        batch.JobName.Recreate(2);
        batch.JobName.Set(1, "low");
    }
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> texts;
        for (int column = 0; column < grid.Columns(); ++column) {
            texts.push_back(grid.Text(row, column));
        }
        return texts;
    }

    test::RecordingSink sink;
    Reporter messages{sink};
    BatchDefinition batch;
    JobGrid grid;
};

TEST_F(JobGridTest, LaysOutJobsSubParametersAndOutputs) {
    grid.Rebuild(messages, batch, false);
    // 8 columns: Job ID, Job Name, 3 sub-parameter columns (two from set 1, one from set 2) and 3
    // outputs. 3 rows: the header and two jobs.
    EXPECT_EQ(grid.Columns(), 1 + 7);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(batch.SubParColumns, 3);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Job ID", "Job Name", "B1", "rain", "B2", "N1", "N2", "N3"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "", "40", "b.evt", "0.45", "", "", ""}));
    EXPECT_EQ(grid.OutputOf(1, 5), 1);  // outputs follow "Job Name" and the 3 sub-parameter columns
    EXPECT_EQ(grid.OutputOf(1, 6), 2);
    // Only a job row's name cell is editable; the header row is not.
    EXPECT_TRUE(grid.Editable(1, 1));
    EXPECT_FALSE(grid.Editable(1, 2));
    EXPECT_FALSE(grid.Editable(0, 1));
    // Expected widths: the ID is 6 characters, the name column and the rain-file column are 18,
    // and the other sub-parameter and output columns use the default.
    EXPECT_EQ(
        std::vector<int>({grid.WidthInCharacters(0), grid.WidthInCharacters(1), grid.WidthInCharacters(2),
                          grid.WidthInCharacters(3), grid.WidthInCharacters(5)}),
        std::vector<int>({6, 18, JobGrid::kDefaultWidth, 18, JobGrid::kDefaultWidth}));
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(JobGridTest, ResultsAndCrashesSurviveAFlip) {
    grid.Rebuild(messages, batch, false);
    grid.SetText(2, 6, "1.25");          // output 2 of job 2, as the run addresses it
    grid.SetText(2, 2, "not a result");  // sub-parameter cells show the batch
    grid.MarkCrashed(2);
    grid.Flip(messages);
    EXPECT_TRUE(grid.Flipped());
    // The 8 columns become 8 rows. The 3 columns are the header plus the two jobs, so output 2 of
    // job 2 moves from (2, 6) to (6, 2).
    EXPECT_EQ(grid.Rows(), 8);
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.Text(6, 2), "1.25");
    EXPECT_EQ(grid.Text(2, 2), "40");
    EXPECT_EQ(grid.Text(1, 0), "Job Name");
    EXPECT_EQ(grid.Text(0, 2), "2");
    EXPECT_TRUE(grid.Crashed(grid.JobOf(3, 2)));
    EXPECT_TRUE(grid.Editable(1, 2));
    EXPECT_EQ(grid.WidthInCharacters(0), 20);
    EXPECT_EQ(grid.WidthInCharacters(1), 50);
    // Surrounding blanks are trimmed before the name is written to the batch. Setting the same
    // name again reports no change.
    EXPECT_TRUE(grid.SetJobName(1, 2, "  high  "));
    EXPECT_EQ(batch.JobName[2], "high");
    EXPECT_FALSE(grid.SetJobName(1, 2, "high"));
}

TEST_F(JobGridTest, ClassIndexZeroReportsEachCellAndLeavesThemEmpty) {
    // Class 0 for job 2 in set 1 is reported once for each of that set's two sub-parameter cells,
    // and those cells stay empty while set 2 is still filled.
    batch.JobClassIndex(2, 1) = 0;
    grid.Rebuild(messages, batch, false);
    const std::string message = "Dit mag niet gebeuren: niet gevulde job, id 2\r\nOperation cancelled";
    EXPECT_EQ(sink.Prompts(), (std::vector<std::string>{message, message}));
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Exclamation);
    EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "", "", "", "0.45", "", "", ""}));
}

TEST_F(JobGridTest, FaultsStopTheLayoutAndNoJobsGiveNoGrid) {
    // Class 5 where only 2 exist stops the layout with one message, so only job 1 gets a row.
    batch.JobClassIndex(2, 2) = 5;
    grid.Rebuild(messages, batch, false);
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"Subscript out of range in UpdateOutputGrid."});
    EXPECT_EQ(grid.Rows(), 2);  // job 1 only

    batch.NumberOfJobs = 0;
    grid.Rebuild(messages, batch, false);
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_EQ(grid.Columns(), 0);
}

TEST(ResultTextsTest, KeepsNumbersAndOtherTextsPerJobAndOutput) {
    ResultTexts texts;
    // Three jobs and two outputs, indexed from 1. A Set beyond job 3 is dropped, and any unset or
    // out-of-range Get returns an empty text.
    texts.Reset(3, 2);
    const std::string file = "/data/results/a rather long output file name.his";
    texts.Set(1, 1, "1.5");
    texts.Set(2, 1, "0.1");
    texts.Set(3, 2, file);
    texts.Set(1, 2, file);
    texts.Set(2, 2, "1.50");  // not the grid's own form of the number: kept as written
    texts.Set(4, 1, "beyond");
    EXPECT_EQ(texts.Get(1, 1), "1.5");
    EXPECT_EQ(texts.Get(2, 1), "0.1");
    EXPECT_EQ(texts.Get(3, 2), file);
    EXPECT_EQ(texts.Get(1, 2), file);
    EXPECT_EQ(texts.Get(2, 2), "1.50");
    EXPECT_EQ(texts.Get(3, 1), "");
    EXPECT_EQ(texts.Get(4, 1), "");
}

}  // namespace
}  // namespace vld
