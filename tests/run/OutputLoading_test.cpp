/*
 * Tests LoadUserDefinedOutput. It reads saved outputs with a function index from one merged
 * results file, which has a location per output and a parameter per job. Outputs without one are
 * read from their own "<export location>.his" file in the data path. Loaded values fill each
 * output's Values and are shown in the observer's grid cells. A merged file of the wrong shape is
 * refused with a prompt. The last test saves with SaveUserDefinedOutput and loads the result back.
 */
#include "run/OutputLoading.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/OutputFixture.h"
#include "run/OutputSaving.h"

namespace vld {
namespace {

const Timestamp kStart = MakeTimestamp({2024, 3, 1, 0, 0, 0});

class OutputLoading : public test::OutputFixture {
  protected:
    OutputLoading() {
        std::filesystem::create_directories(batch.DataPath);
        results.KeepFilesOpen = true;
        // Loading is only possible when outputs are stored in one file; the last case of the
        // refusal test turns this off.
        batch.StoreOutputInOneFile = true;
        SetJobs(2);
        batch.JobName.Set(2, "wet");
        // Two function outputs whose export locations are "exp a" and "exp b".
        AddOutput("a", 4003);
        AddOutput("b", 4004);
    }

    bool Load() { return LoadUserDefinedOutput(ctx, batch, results); }

    // A merged file as the save writes it: locations "exp b", "exp a" (order of the file, not of the
    // outputs), one parameter per job.
    void WriteMerged(int locations, int jobs, int times) {
        ResultData data = test::SampleResults(locations, jobs, times);
        // "EXP B" in upper case checks that locations are matched without regard to case; the list
        // is then cut to the requested count.
        data.locations = {"EXP B", "exp a", "exp c"};
        data.locations.resize(static_cast<std::size_t>(locations));
        ASSERT_EQ(ResultFileObject().PutData(batch.ResultsHisFile, data, {}), 0);
    }

    ResultFileObject results;
};

TEST_F(OutputLoading, FunctionValuesComeBackIntoTheOutputsAndTheGrid) {
    WriteMerged(2, 2, 1);
    ASSERT_TRUE(Load());
    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(batch.ResultsPresent);
    EXPECT_EQ(batch.FirstResultTime, kStart);
    const OutputDefinition& a = batch.Outputs[0];
    ASSERT_EQ(a.Values.Jobs(), 2);
    ASSERT_EQ(a.Values.Steps(), 1);
    EXPECT_EQ(a.Values(1, 1), 2001.25f);
    EXPECT_EQ(a.Values(2, 1), 2002.25f);
    EXPECT_EQ(batch.Outputs[1].Values(2, 1), 1002.25f);  // "exp b" found without regard to case
    // Cell (2, 2) holds job 2's value of output a, and cell (2, 3) that of output b.
    EXPECT_EQ(observer.cells.at({2, 2}), "2002.25");
    EXPECT_EQ(observer.cells.at({2, 3}), "1002.25");
    // Every busy pointer set during the load was restored.
    EXPECT_EQ(observer.busyCalls, 0);
}

TEST_F(OutputLoading, MergedFileOfAnotherShapeIsRefused) {
    struct Case {
        const char* name;
        int locations, jobs, times;
        std::string prompt;
    };
    // Each shape mismatch refuses the whole load: results are marked absent and the outputs stay
    // empty.
    const Case cases[] = {
        {"two steps", 2, 2, 2, "There are more timesteps in the hisfile, which is strange."},
        {"three locations", 3, 2, 1, "Not all output locations are read from the hisfile."},
        {"one job", 2, 1, 1, "Not all jobs are read from the hisfile."},
        {"no file", 0, 0, 0, "No Hisfile with results found: " + dir.file("data/results.his")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.boxes.clear();
        // Removed first so the "no file" case finds none; the other cases write a new file.
        std::filesystem::remove(batch.ResultsHisFile);
        if (c.locations > 0) {
            WriteMerged(c.locations, c.jobs, c.times);
        }
        EXPECT_FALSE(Load());
        EXPECT_EQ(Prompts(), std::vector<std::string>{c.prompt});
        EXPECT_FALSE(batch.ResultsPresent);
        EXPECT_EQ(batch.Outputs[0].Values.Jobs(), 0);
    }
    sink.boxes.clear();
    // Outputs stored in separate files cannot be loaded, even when everything else matches.
    batch.StoreOutputInOneFile = false;
    EXPECT_FALSE(Load());
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"Data can not be read as it is not stored in one single file."});
}

TEST_F(OutputLoading, TimeSeriesOutputsReadTheirOwnFiles) {
    WriteMerged(2, 2, 1);
    AddOutput("c");
    AddOutput("d");
    AddOutput("e");
    const std::string c = dir.file("data/exp c.his"), d = dir.file("data/exp d.his"),
                      e = dir.file("data/exp e.his");
    // c holds one job and three times, d is missing, and e is not a result file, yet the load as a
    // whole succeeds with a prompt for each.
    ASSERT_EQ(ResultFileObject().PutData(c, test::SampleResults(1, 1, 3), {}), 0);  // one job only
    test::WriteFile(e, "not a result file");  // unreadable counts as absent

    EXPECT_TRUE(Load());
    // c is prompted for its wrong shape but is still read, as the next lines show.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "ResultsFile " + c + " contains incorrect number of locations or parameters.",
                             "ResultsFile " + d + " does not exist.",
                             "ResultsFile " + e + " does not exist.",
                         }));
    const OutputDefinition& series = batch.Outputs[2];
    EXPECT_EQ(series.OutputHisFile, c);
    EXPECT_EQ(series.Times, test::SampleResults(1, 1, 3).times);
    EXPECT_EQ(series.Values(1, 3), 1001.75f);
    EXPECT_EQ(series.Values(2, 3), -999.99f);  // the file holds no second job
    // A time-series output shows its file name in the grid instead of a value.
    EXPECT_EQ(observer.cells.at({2, 4}), c);
    EXPECT_TRUE(batch.ResultsPresent);
}

TEST_F(OutputLoading, SavedOutputsLoadBack) {
    // One hour after kStart, so the loaded first result time shows that the saved value is kept.
    batch.FirstResultTime = kStart + 3600;
    for (OutputDefinition& output : batch.Outputs) {
        output.Values.Recreate(2, 1);
        output.Values(1, 1) = 1.5f;
        output.Values(2, 1) = -3;
    }
    ASSERT_TRUE(SaveUserDefinedOutput(ctx, batch));
    const BatchDefinition saved = batch;
    for (OutputDefinition& output : batch.Outputs) {
        // Values are cleared so the load must refill every output from the saved files.
        output.Values = {};
    }
    ASSERT_TRUE(Load());
    EXPECT_EQ(batch.Outputs, saved.Outputs);
    EXPECT_EQ(batch.FirstResultTime, kStart + 3600);
}

}  // namespace
}  // namespace vld
