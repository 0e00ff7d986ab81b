/*
 * Tests of SaveUserDefinedOutput, which writes the values each output definition of a batch
 * collected to files in the batch's data folder. Each test fills Times and Values as a run would
 * and calls Save. It then reads back the merged results.his, the per-output .his, PI XML and PRN
 * files, the prompts and the ResultsSaved flag. Unflipped, only outputs with a function code join
 * the merged file, with one parameter per job. With StoreOutputInOneFile off, unflipped outputs of
 * more than one step also get files of their own.
 */
#include "run/OutputSaving.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pi/PiSeriesReader.h"
#include "results/ResultData.h"
#include "run/OutputFixture.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
// The missing value as it reads back from the merged file and as the PRN writer prints it.
constexpr float kMissing = -999.99f;
// Every series starts at midnight, so Hourly(3) is 00:00, 01:00 and 02:00.
const Timestamp kStart = MakeTimestamp({2024, 3, 1, 0, 0, 0});
// The prompt a successful save ends with; comparing Prompts() to it alone also proves that no
// warning came first.
const std::string kSaved = "Data is correctly saved to the output file(s).";

// Builds steps times one hour apart from start: Hourly(2, kStart + 86400) gives 00:00 and 01:00 of
// the next day.
std::vector<Timestamp> Hourly(int steps, Timestamp start = kStart) {
    std::vector<Timestamp> times;
    for (int t = 0; t < steps; ++t) {
        times.push_back(start + 3600 * t);
    }
    return times;
}

// Values job * 100 + step, as if collected.
void Collected(OutputDefinition& output, int jobs, const std::vector<Timestamp>& times) {
    output.Times = times;
    // Recreate sizes the grid jobs by steps before the 1-based fills; job 2 step 3 gets 2 * 100 +
    // 3 = 203, so any value read back names its job and step.
    output.Values.Recreate(jobs, static_cast<int>(times.size()));
    for (int job = 1; job <= jobs; ++job) {
        for (int step = 1; step <= static_cast<int>(times.size()); ++step) {
            output.Values(job, step) = static_cast<float>(job * 100 + step);
        }
    }
}

class OutputSaving : public test::OutputFixture {
  protected:
    bool Save() { return SaveUserDefinedOutput(ctx, batch); }

    // A parse failure fails the test with the reader's error text but still returns what was read,
    // so the size assertions that follow stop the test.
    std::vector<clsSeries> ReadPi(const std::string& path) {
        std::vector<clsSeries> series;
        std::string errorText;
        EXPECT_TRUE(getSeriesFromXML(ctx.Messages, path, series, errorText)) << errorText;
        return series;
    }

    // Sorted so that comparisons don't depend on directory order; empty when the folder was never
    // made.
    std::vector<std::string> FilesInData() {
        std::vector<std::string> names;
        if (fs::exists(batch.DataPath)) {
            for (const auto& entry : fs::directory_iterator(batch.DataPath)) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Only "exp a" and "exp c", which have function codes, reach the merged file; plain output b is
// written nowhere since everything goes into one file. The single time is FirstResultTime, 02:00,
// and the jobs become "1. dry" (named) and "Job 2".
TEST_F(OutputSaving, FunctionOutputsGoIntoTheMergedFileWithOneParameterPerJob) {
    SetJobs(2);
    batch.JobName.Set(1, "dry");
    // The folder name makes the batch path longer than the 40 characters the second title line
    // keeps.
    batch.BatchFile = dir.file("a folder with a rather long name/demo.xml");
    batch.StoreOutputInOneFile = true;
    batch.FirstResultTime = kStart + 7200;
    Collected(AddOutput("a", 4003), 2, Hourly(3));
    Collected(AddOutput("b"), 2, Hourly(3));
    Collected(AddOutput("c", 4001), 2, Hourly(1));
    batch.Outputs[2].Values.Recreate(1, 1);  // job 2 never collected
    batch.Outputs[2].Values(1, 1) = 7.5f;

    ASSERT_TRUE(Save());
    EXPECT_EQ(Prompts(), std::vector<std::string>{kSaved});
    EXPECT_TRUE(batch.ResultsSaved);
    EXPECT_EQ(observer.busyCalls, 0);
    EXPECT_EQ(FilesInData(), std::vector<std::string>{"results.his"});

    ResultData expected({"exp a", "exp c"}, {"1. dry", "Job 2"}, {kStart + 7200});
    // Job n of output a at step 1 holds n * 100 + 1: 101 and 201.
    expected.values.at(1, 1, 1) = 101;
    expected.values.at(1, 2, 1) = 201;
    expected.values.at(2, 1, 1) = 7.5f;
    EXPECT_EQ(ReadResults(batch.ResultsHisFile), expected);

    ResultFileObject results;
    TitleLines titles;
    results.Open("", batch.ResultsHisFile);
    ASSERT_EQ(results.GetDescription(batch.ResultsHisFile, titles), 0);
    EXPECT_EQ(titles[0], "Results of VELDO Batch Program");
    EXPECT_EQ(titles[1], ("Batch: " + batch.BatchFile).substr(0, 40));
    EXPECT_EQ(titles[2].substr(0, 9), "Saved at ");
    // The saved-at stamp fills the line to 28 characters, 19 after the 9 of "Saved at ".
    EXPECT_EQ(titles[2].size(), 28u);
}

// Not flipped and not in one file: each output of more than one step gets a .his named after its
// export location, plus a file in its own format at OutputFile (PI XML for format 2, PRN for
// format 1).
TEST_F(OutputSaving, EachTimeSeriesOutputGetsItsOwnFiles) {
    SetJobs(2);
    Collected(AddOutput("pi", 0, 2), 2, Hourly(3));
    Collected(AddOutput("prn", 0, 1), 2, Hourly(2));
    Collected(AddOutput("single"), 2, Hourly(1));  // one step: no file of its own
    for (OutputDefinition& output : batch.Outputs) {
        output.OutputFile =
            dir.file("data/" + output.OutputID + (output.OutputFormatIdx == 2 ? ".xml" : ".prn"));
    }
    batch.UseXMLBinFileType = true;  // not for the files of single outputs

    ASSERT_TRUE(Save());
    EXPECT_EQ(Prompts(), std::vector<std::string>{kSaved});
    EXPECT_EQ(FilesInData(), (std::vector<std::string>{"exp pi.his", "exp prn.his", "pi.xml", "prn.prn"}));
    // The save records the .his path on the output, built from the data folder and the export
    // location.
    EXPECT_EQ(batch.Outputs[0].OutputHisFile, dir.file("data/exp pi.his"));

    ResultData expected({"exp pi"}, {"Job 1", "Job 2"}, Hourly(3));
    for (int step = 1; step <= 3; ++step) {
        expected.values.at(1, 1, step) = static_cast<float>(100 + step);
        expected.values.at(1, 2, step) = static_cast<float>(200 + step);
    }
    EXPECT_EQ(ReadResults(dir.file("data/exp pi.his")), expected);

    // One series per job; series[1] is job 2, whose third step is 2 * 100 + 3 = 203.
    std::vector<clsSeries> series = ReadPi(dir.file("data/pi.xml"));
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[1].sLocationID, "exp pi");
    EXPECT_EQ(series[1].sParameterID, "Job 2");
    EXPECT_EQ(series[1].sngValues(3), 203);

    // Only Job 1's block is in this PRN, with 101 and 102 for the two hours and a trailing space
    // before each CRLF.
    EXPECT_EQ(test::ReadFile(dir.file("data/prn.prn")),
              "* Parameter: Job 1, Locations:exp prn \r\n"
              "2024/03/01;00:00:00 101 \r\n"
              "2024/03/01;01:00:00 102 \r\n");
}

// For PRN and PI alike, an output with no collected series is reported and its file is not
// written. The save then returns false and leaves ResultsSaved unset, though the merged file is
// written.
TEST_F(OutputSaving, UncollectedFirstSeriesGetsNoFileNotEvenTheStatisticsAndTheSaveFails) {
    batch.FirstResultTime = kStart;
    for (int format : {1, 2}) {
        batch.Outputs.clear();
        OutputDefinition& series = AddOutput("level", 0, format);
        series.OutputFile = dir.file(format == 1 ? "data/level.prn" : "data/level.xml");
        Collected(AddOutput("max", 4003, format), 1, Hourly(1));
        // Clears the earlier round's boxes so Prompts() holds only this round's.
        sink.boxes.clear();

        EXPECT_FALSE(Save());
        EXPECT_EQ(Prompts(),
                  std::vector<std::string>{"Output definition 1 'exp level' has no collected series: "
                                           "its output file is not written"});
        EXPECT_FALSE(fs::exists(batch.Outputs[0].OutputFile));
        EXPECT_FALSE(batch.ResultsSaved);
        EXPECT_TRUE(fs::exists(batch.ResultsHisFile));  // the statistics are in the merged file
    }
}

// The mended fault: a merged block of one time (function outputs) written as a PI file. Statistics
// outputs have no file name of their own (the XML batch format stores none): the first one's export
// location names it.
TEST_F(OutputSaving, MergedBlockOfOneTimeIsAValidPiFile) {
    // Two jobs of a function output at FirstResultTime make a block of one time. With format 2 it
    // is written as PI XML named after the export location, one series per job, each holding a
    // single value job * 100 + 1 at 00:00 with a nonequidistant step.
    SetJobs(2);
    batch.FirstResultTime = kStart;
    batch.UseXMLBinFileType = true;
    Collected(AddOutput("max", 4003, 2), 2, Hourly(1));
    // A leftover .bin beside the PI file, which the save must remove even with UseXMLBinFileType
    // on.
    test::WriteFile(dir.file("data/exp max.bin"), "stale");

    ASSERT_TRUE(Save());
    EXPECT_EQ(Prompts(), std::vector<std::string>{kSaved});
    EXPECT_FALSE(fs::exists(dir.file("data/exp max.bin")));
    std::vector<clsSeries> series = ReadPi(dir.file("data/exp max.xml"));
    ASSERT_EQ(series.size(), 2u);
    for (int job = 1; job <= 2; ++job) {
        const clsSeries& one = series[job - 1];
        EXPECT_EQ(one.sLocationID, "exp max");
        EXPECT_EQ(one.sParameterID, "Job " + std::to_string(job));
        EXPECT_EQ(one.sTimeStepUnit, "nonequidistant");
        ASSERT_EQ(one.lValCounter(), 1);
        EXPECT_EQ(one.dtEventDate(1), kStart);
        EXPECT_EQ(one.sngValues(1), job * 100 + 1);
    }

    batch.Outputs[0].OutputFile = dir.file("data/named.xml");  // a name from a classic batch file is kept
    // The second save writes to the name set on the first output instead of the location's name.
    ASSERT_TRUE(Save());
    EXPECT_EQ(ReadPi(dir.file("data/named.xml")).size(), 2u);
}

// Flipped with one job, each output is a parameter of its export location. A pair of location and
// parameter already used is skipped with a prompt, and the save still succeeds.
TEST_F(OutputSaving, FlippedOneJobLayoutSkipsDuplicateCombinations) {
    ctx.Environment.ShowTablesFlipped = true;
    batch.StoreOutputInOneFile = true;
    Collected(AddOutput("a", 0, 2), 1, Hourly(2));
    Collected(AddOutput("b", 4003), 1, Hourly(2));
    Collected(AddOutput("c"), 1, Hourly(2));
    // An empty export parameter is filled in with the job's name, "Job 1", as checked below.
    batch.Outputs[0].OutputExportParameter = "";
    // b moves to a's location but keeps its own parameter "H", so it adds a column rather than
    // clashing.
    batch.Outputs[1].OutputExportLocation = "exp a";
    batch.Outputs[1].Values(1, 1) = 42;
    batch.Outputs[2].OutputExportLocation = "exp a";
    // c now matches a's location and filled-in parameter exactly, which makes it the duplicate.
    batch.Outputs[2].OutputExportParameter = "Job 1";

    ASSERT_TRUE(Save());
    EXPECT_EQ(Prompts(),
              (std::vector<std::string>{
                  "Output definition 3 will be skipped:\r\nCombination of Export location and parameter "
                  "does already exist in a previous output definition: exp a, Job 1",
                  kSaved,
              }));
    EXPECT_EQ(batch.Outputs[0].OutputExportParameter, "Job 1");
    ResultData expected({"exp a"}, {"Job 1", "H"}, Hourly(2));
    expected.values.at(1, 1, 1) = 101;
    expected.values.at(1, 1, 2) = 102;
    expected.values.at(1, 2, 1) = 42;
    expected.values.at(1, 2, 2) = 102;
    EXPECT_EQ(ReadResults(batch.ResultsHisFile), expected);

    // Because the first output has format 2, the merged block is also written as data/results.xml.
    std::vector<clsSeries> series = ReadPi(dir.file("data/results.xml"));
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[1].sParameterID, "H");
    EXPECT_EQ(series[1].sngValues(1), 42);
}

// Flipped with two jobs, each job is a parameter and each output a location. Every output is
// sampled at the first output's hourly times.
TEST_F(OutputSaving, FlippedLayoutOfSeveralJobsTakesStepsAtTheMergedTimes) {
    ctx.Environment.ShowTablesFlipped = true;
    SetJobs(2);
    batch.StoreOutputInOneFile = true;
    Collected(AddOutput("a", 0, 1), 2, Hourly(3));
    // b has a step at 00:30 instead of 01:00, so its 01:00 cell is missing.
    Collected(AddOutput("b"), 2, {kStart, kStart + 1800, kStart + 7200});

    ASSERT_TRUE(Save());
    ResultData merged = ReadResults(batch.ResultsHisFile);
    EXPECT_EQ(merged.locations, (std::vector<std::string>{"exp a", "exp b"}));
    EXPECT_EQ(merged.parameters, (std::vector<std::string>{"Job 1", "Job 2"}));
    EXPECT_EQ(merged.values.at(1, 2, 2), 202);
    // b's values stay tied to their times: 00:00 is b's step 1 (201) and 02:00 its step 3 (203).
    EXPECT_EQ(merged.values.at(2, 2, 1), 201);
    EXPECT_EQ(merged.values.at(2, 2, 2), kMissing);
    EXPECT_EQ(merged.values.at(2, 2, 3), 203);
    // Only the Job 1 block, with one column per location and -999.99 where b has no value at
    // 01:00.
    EXPECT_EQ(test::ReadFile(dir.file("data/results.prn")),
              "* Parameter: Job 1, Locations:exp a exp b \r\n"
              "2024/03/01;00:00:00 101 101 \r\n"
              "2024/03/01;01:00:00 102 -999.99 \r\n"
              "2024/03/01;02:00:00 103 103 \r\n");
}

TEST_F(OutputSaving, NothingToMergeOrNoTimesOrNoDataPath) {
    // No function output, not flipped, all in one file: nothing is written, yet the save succeeds.
    batch.StoreOutputInOneFile = true;
    Collected(AddOutput("a"), 1, Hourly(3));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Prompts(), std::vector<std::string>{kSaved});
    EXPECT_TRUE(FilesInData().empty());

    sink.boxes.clear();
    // Flipping makes a merge due, but with no times the save fails and the observer's busy
    // callback stays uncalled.
    ctx.Environment.ShowTablesFlipped = true;
    batch.Outputs[0].Times.clear();
    batch.ResultsSaved = false;
    EXPECT_FALSE(Save());
    EXPECT_EQ(Prompts(), std::vector<std::string>{"No output available to save.\r\nOperation cancelled."});
    EXPECT_FALSE(batch.ResultsSaved);
    EXPECT_EQ(observer.busyCalls, 0);

    sink.boxes.clear();
    // Without a data path the batch was never saved, so saving results is refused.
    batch.DataPath.clear();
    EXPECT_FALSE(Save());
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"You have to save the batch first before you can save the results!"});

    sink.boxes.clear();
    // With no outputs at all the save returns true and prompts nothing, even with the data path
    // still empty.
    batch.Outputs.clear();
    EXPECT_TRUE(Save());
    EXPECT_TRUE(Prompts().empty());
}

// Outputs deleted after a run stay in the batch until it is compacted: they are written nowhere, and the
// first of the others decides the merged file's times and companion.
TEST_F(OutputSaving, DeletedOutputsAreLeftOut) {
    SetJobs(2);
    batch.FirstResultTime = kStart;
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "not flipped");
        ctx.Environment.ShowTablesFlipped = flipped;
        // Each pass starts from an empty data folder, so FilesInData shows only what that pass
        // wrote.
        fs::remove_all(batch.DataPath);
        batch.Outputs.clear();
        // The times of this output start a day later, so using it would change the merged times.
        Collected(AddOutput("gone", 4003, 1), 2, Hourly(2, kStart + 86400));
        Collected(AddOutput("a"), 2, Hourly(2));
        Collected(AddOutput("old", 0, 1), 2, Hourly(2));
        Collected(AddOutput("b", 4001), 2, Hourly(1));
        // Each deleted output gets an OutputFile that would be written if it were not skipped.
        for (const int deleted : {0, 2}) {
            batch.Outputs[deleted].Deleted = true;
            batch.Outputs[deleted].OutputFile = dir.file("data/" + batch.Outputs[deleted].OutputID + ".prn");
        }

        ASSERT_TRUE(Save());
        using Names = std::vector<std::string>;
        const ResultData merged = ReadResults(batch.ResultsHisFile);
        // Unflipped, the merged file holds only function output b, with its one time, and a gets
        // its own exp a.his. Flipped, it holds a and b at a's two times, and nothing else is
        // written.
        EXPECT_EQ(merged.times, flipped ? Hourly(2) : Hourly(1));
        EXPECT_EQ(merged.locations, flipped ? Names({"exp a", "exp b"}) : Names({"exp b"}));
        EXPECT_EQ(FilesInData(), flipped ? Names({"results.his"}) : Names({"exp a.his", "results.his"}));
    }
}

// A writer's error ends the save with a message carrying the path and a procedure name. The merged
// file already written stays, and ResultsSaved stays false.
TEST_F(OutputSaving, WriterFailureEndsTheSaveWithItsError) {
    batch.FirstResultTime = kStart;
    Collected(AddOutput("max", 4003, 2), 1, Hourly(1));
    // A folder at the PI file's path, so the file cannot be opened for writing.
    fs::create_directories(dir.file("data/max.xml"));  // a folder where the PI file should go
    batch.Outputs[0].OutputFile = dir.file("data/max.xml");

    EXPECT_FALSE(Save());
    ASSERT_EQ(Prompts().size(), 1u);
    // rfind(..., 0) == 0 checks that the message starts with this text.
    EXPECT_EQ(Prompts()[0].rfind("Error 75 (Path/File access error: " + dir.file("data/max.xml"), 0), 0u)
        << Prompts()[0];
    EXPECT_TRUE(Prompts()[0].ends_with(") in procedure mnuBatchSave_Click of Form frmMain"));
    EXPECT_TRUE(fs::exists(batch.ResultsHisFile));
    EXPECT_FALSE(batch.ResultsSaved);
}

}  // namespace
}  // namespace vld
