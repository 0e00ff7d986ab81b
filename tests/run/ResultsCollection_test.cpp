/*
 * Tests of GetAndStoreResults, which for one job reads each output definition's location and
 * parameter from a result file into its Values and Times, and of GetHisFileName, which maps a
 * result-file row to a file in the case folder. As the expected rows show, SampleResults files
 * hold 1000 * location + parameter + step / 4, so location 2, parameter 2, step 1 is 2002.25.
 * Problems are reported as prompts and leave missing values, while an unknown result-file row
 * cancels the collection.
 */
#include "run/ResultsCollection.h"

#include <gtest/gtest.h>

#include "run/OutputFixture.h"
#include "run/OutputStorage.h"
#include "run/ResultFilePaths.h"

namespace vld {
namespace {

using test::SampleResults;
constexpr float kMissing = -999.99f;

class ResultsCollection : public test::OutputFixture {
  protected:
    bool Collect(int job) {
        // Runs the collection from the temporary folder, where WriteResults put calcpnt.his.
        test::ScopedCurrentDirectory inWorkDir(dir.path());
        return GetAndStoreResults(ctx, batch, job);
    }
    std::string CalcPnt() const { return dir.file("calcpnt.his"); }

    std::vector<float> Row(const OutputDefinition& output, int job) {
        std::vector<float> row;
        for (int step = 1; step <= output.Values.Steps(); ++step) {
            row.push_back(output.Values(job, step));
        }
        return row;
    }
};

// The file names follow the format: .xml for 2, .prn for 1, and for 0 the .his itself. Grid cell
// (2, 2) gets the .his path.
TEST_F(ResultsCollection, TimeSeriesIsStoredWithItsFileNames) {
    WriteResults("calcpnt.his", SampleResults(3, 2, 4));
    AddOutput("loc 2", 0, 2).OutputParamIdx = 2;
    AddOutput("loc 3", 0, 1);
    AddOutput("loc 1", 0, 0);
    SetJobs(2);
    ASSERT_TRUE(Collect(2));

    const OutputDefinition& output = batch.Outputs[0];
    EXPECT_EQ(output.Times, SampleResults(3, 2, 4).times);
    // Job 2 reads location 2, parameter 2: 2002 + step / 4 over four steps.
    EXPECT_EQ(Row(output, 2), (std::vector<float>{2002.25f, 2002.5f, 2002.75f, 2003}));
    EXPECT_EQ(output.OutputHisFile, dir.file("data/exp loc 2.his"));
    EXPECT_EQ(output.OutputFile, dir.file("data/exp loc 2.xml"));
    EXPECT_EQ(batch.Outputs[1].OutputFile, dir.file("data/exp loc 3.prn"));
    EXPECT_EQ(batch.Outputs[2].OutputFile, dir.file("data/exp loc 1.his"));
    EXPECT_EQ(observer.cells.at({2, 2}), dir.file("data/exp loc 2.his"));
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(ResultsCollection, ParameterIndexZeroReadsTheFirstAndIsStoredBackAsOne) {
    WriteResults("calcpnt.his", SampleResults(1, 2, 2));
    AddOutput("loc 1").OutputParamIdx = 0;
    ASSERT_TRUE(Collect(1));
    // An index of 0 is read as the first parameter and written back as 1.
    EXPECT_EQ(batch.Outputs[0].OutputParamIdx, 1);
    EXPECT_EQ(Row(batch.Outputs[0], 1), (std::vector<float>{1001.25f, 1001.5f}));
}

TEST_F(ResultsCollection, TimeShiftDropsTheStartOrIsRefused) {
    struct Case {
        double shift;
        Timestamp first;
        std::size_t steps;
        bool refused;
    };
    const Timestamp midnight = MakeTimestamp({2024, 3, 1, 0, 0, 0});
    // OutputTimeShift counts days: 0.5 drops the first 12 of the 25 hourly steps and keeps 13 from
    // 12:00. A shift of 1.0 or more is not shorter than the 24-hour span, so it is refused with a
    // prompt and all 25 steps are kept.
    const Case cases[] = {
        {0.5, MakeTimestamp({2024, 3, 1, 12, 0, 0}), 13, false},  // hourly 00:00..24:00
        {0.49, MakeTimestamp({2024, 3, 1, 12, 0, 0}), 13, false},
        {1.0, midnight, 25, true},  // equal to the span
        {3.0, midnight, 25, true},
        {0, midnight, 25, false},
    };
    WriteResults("calcpnt.his", SampleResults(1, 1, 25));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        batch.Outputs.clear();
        sink.boxes.clear();
        AddOutput("loc 1").OutputTimeShift = c.shift;
        ASSERT_TRUE(Collect(1));
        const OutputDefinition& output = batch.Outputs[0];
        ASSERT_EQ(output.Times.size(), c.steps);
        EXPECT_EQ(output.Times.front(), c.first);
        // Step k holds 1001 + k / 4, and the first kept step is 26 - steps: 13 when 13 remain, 1
        // when all 25 do.
        EXPECT_EQ(output.Values(1, 1), 1001 + static_cast<float>(26 - c.steps) / 4);
        std::vector<std::string> expected;
        if (c.refused) {
            expected.push_back("Required timeshift not possible for output location loc 1");
        }
        EXPECT_EQ(Prompts(), expected);
    }
}

// Jobs of 2, 4 and 3 steps: the grid grows to the longest, Times come from that job, and cells a
// job never had are kMissing.
TEST_F(ResultsCollection, LaterJobWithMoreStepsExtendsTheArrayWithMissingValues) {
    SetJobs(3);
    AddOutput("loc 1");
    WriteResults("calcpnt.his", SampleResults(1, 1, 2));
    ASSERT_TRUE(Collect(1));
    WriteResults("calcpnt.his", SampleResults(1, 1, 4));
    ASSERT_TRUE(Collect(2));
    WriteResults("calcpnt.his", SampleResults(1, 1, 3));
    ASSERT_TRUE(Collect(3));

    const OutputDefinition& output = batch.Outputs[0];
    EXPECT_EQ(output.Times, SampleResults(1, 1, 4).times);
    EXPECT_EQ(Row(output, 1), (std::vector<float>{1001.25f, 1001.5f, kMissing, kMissing}));
    EXPECT_EQ(Row(output, 2), (std::vector<float>{1001.25f, 1001.5f, 1001.75f, 1002}));
    EXPECT_EQ(Row(output, 3), (std::vector<float>{1001.25f, 1001.5f, 1001.75f, kMissing}));
}

// An unknown location gives two prompts and fills both jobs' rows with kMissing, so the export
// still has a three-step series.
TEST_F(ResultsCollection, MissingLocationIsReportedAndExportedAsMissingValues) {
    WriteResults("calcpnt.his", SampleResults(2, 1, 3));
    SetJobs(2);
    AddOutput("nowhere").OutputExportParameter = "Q";
    ASSERT_TRUE(Collect(1));
    EXPECT_EQ(Prompts(),
              (std::vector<std::string>{
                  "Output definition1 location ID 'nowhere' does not exist in file " + CalcPnt(),
                  "Output definition1: missing values are exported for location nowhere and parameter Q",
              }));
    const OutputDefinition& output = batch.Outputs[0];
    EXPECT_EQ(output.Times.size(), 3u);
    EXPECT_EQ(Row(output, 1), std::vector<float>(3, kMissing));
    EXPECT_EQ(Row(output, 2), std::vector<float>(3, kMissing));
}

// Parameter 2 exists for job 1 but not in job 2's one-parameter file, so job 1 keeps 1002 + step /
// 4 and job 2 gets kMissing.
TEST_F(ResultsCollection, MissingParameterKeepsTheStoredValues) {
    WriteResults("calcpnt.his", SampleResults(1, 2, 2));
    SetJobs(2);
    AddOutput("loc 1").OutputParamIdx = 2;
    ASSERT_TRUE(Collect(1));
    WriteResults("calcpnt.his", SampleResults(1, 1, 2));
    ASSERT_TRUE(Collect(2));
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "Output parameter for location 1'loc 1' does not exist in file " + CalcPnt()});
    EXPECT_EQ(Row(batch.Outputs[0], 1), (std::vector<float>{1002.25f, 1002.5f}));
    EXPECT_EQ(Row(batch.Outputs[0], 2), std::vector<float>(2, kMissing));
}

// Broken or missing result files after job 2: the output is reported and job 2 keeps missing values.
TEST_F(ResultsCollection, UnreadableResultFileIsReportedWithMissingValues) {
    const std::string good = [&] {
        WriteResults("calcpnt.his", SampleResults(2, 1, 3));
        return test::ReadFile(CalcPnt());
    }();
    std::string hugeCounts = good;
    hugeCounts[164] = '\x7f';  // the number of locations, far beyond the file
    const std::pair<const char*, std::string> files[] = {
        {"zero length", ""},
        {"cut inside the header", good.substr(0, 170)},
        {"cut inside the last step", good.substr(0, good.size() - 3)},
        {"counts beyond the file", hugeCounts},
        {"missing", "<remove>"},
    };
    SetJobs(2);
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        batch.Outputs.clear();
        sink.boxes.clear();
        AddOutput("loc 2");
        test::WriteFile(CalcPnt(), good);
        ASSERT_TRUE(Collect(1));
        if (bytes == "<remove>") {
            std::filesystem::remove(CalcPnt());
        } else {
            test::WriteFile(CalcPnt(), bytes);
        }
        // Each broken or missing file is reported as a missing parameter, yet Collect still
        // returns true.
        ASSERT_TRUE(Collect(2));
        EXPECT_EQ(Prompts(),
                  std::vector<std::string>{"Output parameter for location 1'loc 2' does not exist in file " +
                                           CalcPnt()});
        EXPECT_EQ(Row(batch.Outputs[0], 1), (std::vector<float>{2001.25f, 2001.5f, 2001.75f}));
        EXPECT_EQ(Row(batch.Outputs[0], 2), std::vector<float>(3, kMissing));
    }
}

// With three sub-parameters set up, the two function outputs' cells land in columns 5 and 6 of job
// 2's row.
TEST_F(ResultsCollection, FunctionOutputStoresItsStatisticInTheGrid) {
    batch.Parameters.resize(2);
    batch.Parameters[0].SubParameters.resize(2);
    batch.Parameters[1].SubParameters.resize(1);
    WriteResults("calcpnt.his", SampleResults(2, 1, 6));
    SetJobs(2);
    AddOutput("loc 2", 4003);
    // 0.125 day is 3 hours, so location 1's steps from 03:00 are 1002, 1002.25 and 1002.5.
    AddOutput("loc 1", 4004).OutputTimeShift = 0.125;  // from 03:00
    ASSERT_TRUE(Collect(2));
    // 2002.5 is location 2's value at the sixth step: 2001 + 6 / 4.
    EXPECT_EQ(Row(batch.Outputs[0], 2)[0], 2002.5f);
    // Only the first cell holds the function's result, 1002 being location 1's value at 03:00. The
    // rest of the three-step row is kMissing, as is all of job 1, which was not collected.
    EXPECT_EQ(Row(batch.Outputs[1], 2)[0], 1002.0f);
    EXPECT_EQ(Row(batch.Outputs[1], 2)[1], kMissing);
    EXPECT_EQ(Row(batch.Outputs[1], 1), std::vector<float>(3, kMissing));
    // FirstResultTime takes the shifted start.
    EXPECT_EQ(batch.FirstResultTime, MakeTimestamp({2024, 3, 1, 3, 0, 0}));
    EXPECT_EQ(observer.cells,
              (std::map<std::pair<int, int>, std::string>{{{2, 5}, "2002.5"}, {{2, 6}, "1002"}}));

    // Flipped, rows and columns swap, so the outputs become rows 5 and 6 in job 1's column.
    ctx.Environment.ShowTablesFlipped = true;
    observer.cells.clear();
    ASSERT_TRUE(Collect(1));
    EXPECT_EQ(observer.cells,
              (std::map<std::pair<int, int>, std::string>{{{5, 1}, "2002.5"}, {{6, 1}, "1002"}}));

    ctx.Messages.BatchMode = true;  // command-line mode shows no grid
    observer.cells.clear();
    ASSERT_TRUE(Collect(1));
    EXPECT_TRUE(observer.cells.empty());
}

// Function 17 is refused with two prompts, yet the next output is still collected: step 3 of
// location 1 is 1001 + 3 / 4 = 1001.75.
TEST_F(ResultsCollection, RefusedFunctionIsReportedAndTheNextOutputCollected) {
    WriteResults("calcpnt.his", SampleResults(1, 1, 3));
    AddOutput("loc 1", 17);
    AddOutput("loc 1");
    ASSERT_TRUE(Collect(1));
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "This TSRFunction action is not correctly handled: \r\nOperation Cancelled",
                             "Error when calling TSRFUN with function 17\r\nError code = 1",
                         }));
    EXPECT_EQ(batch.Outputs[1].Values(1, 3), 1001.75f);
}

// Row 3 has no result file, which cancels the collection at the second output. The first keeps its
// three steps and the third is never read.
TEST_F(ResultsCollection, UnknownResultFileRowCancelsTheCollection) {
    WriteResults("calcpnt.his", SampleResults(1, 1, 3));
    AddOutput("loc 1");
    AddOutput("loc 1").OutputFileIdx = 3;
    AddOutput("loc 1");
    EXPECT_FALSE(Collect(1));
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "Error in GetAndStoreResults: Subscript out of range\r\nOperation cancelled"});
    EXPECT_EQ(batch.Outputs[0].Values.Steps(), 3);
    EXPECT_EQ(batch.Outputs[2].Values.Steps(), 0);
}

TEST_F(ResultsCollection, DeletedOutputsAreSkipped) {
    WriteResults("calcpnt.his", SampleResults(1, 1, 3));
    AddOutput("loc 1").Deleted = true;
    ASSERT_TRUE(Collect(1));
    // A deleted output is not read, so its grid stays empty.
    EXPECT_EQ(batch.Outputs[0].Values.Steps(), 0);
}

// Row 1 is calcpnt.his and row 2 reachseg.his in the case folder; any other row gives an empty
// name and one prompt each.
TEST_F(ResultsCollection, HisFileNameOfARowInTheBaseCase) {
    ctx.Environment.CurrentCase.CaseDir = dir.file("DEMO.lit/1");
    EXPECT_EQ(GetHisFileName(ctx, 1), dir.file("DEMO.lit/1/calcpnt.his"));
    EXPECT_EQ(GetHisFileName(ctx, 2), dir.file("DEMO.lit/1/reachseg.his"));
    EXPECT_TRUE(Prompts().empty());
    for (int row : {0, 3, -1}) {
        EXPECT_EQ(GetHisFileName(ctx, row), "");
    }
    EXPECT_EQ(Prompts(),
              std::vector<std::string>(
                  3, "VldBatch.ini is out of date: requested output file (from xsd) not available"));
}

}  // namespace
}  // namespace vld
