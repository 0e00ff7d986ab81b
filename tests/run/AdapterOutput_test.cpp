/*
 * Tests ReadOutputDefFiles, which fills a series request file (XML) with values from a run's
 * result file in the work folder. Each request row names the result file to use. The fixture
 * writes a 2-location, 2-parameter, 3-step result file. Fill writes the request and runs the fill,
 * and ReadRequest parses the request back. Batch mode also writes the values into a binary
 * companion file. Requests that cannot be filled are reported with prompts and leave the request
 * file unchanged.
 */
#include "run/AdapterOutput.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "pi/PiSeriesReader.h"
#include "pi/PiTestFiles.h"
#include "run/OutputFixture.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::PiDocument;
using test::PiSeries;

// Results of the run in the case manager's work directory: locations A and C, parameters H and Q.
class AdapterOutput : public test::OutputFixture {
  protected:
    AdapterOutput() {
        fs::create_directories(workDir);
        ResultData data = test::SampleResults(2, 2, 3);
        data.locations = {"A", "C"};
        data.parameters = {"H", "Q"};
        resultFile = workDir + "/calcpnt.his";
        EXPECT_EQ(ResultFileObject().PutData(resultFile, data, {}), 0);
    }

    bool Fill(const std::string& request, int row = 1) {
        test::WriteFile(requestFile, request);
        // Each call passes one request file with the row number that chooses the result file.
        return ReadOutputDefFiles(ctx, {{requestFile, row}}, workDir);
    }

    std::vector<clsSeries> ReadRequest() {
        std::vector<clsSeries> series;
        std::string errorText;
        EXPECT_TRUE(getSeriesFromXML(ctx.Messages, requestFile, series, errorText)) << errorText;
        return series;
    }

    const std::string workDir = dir.file("DEMO.lit/cmtwork");
    const std::string requestFile = dir.file("request.xml");
    std::string resultFile;
};

TEST_F(AdapterOutput, RequestedSeriesAreFilledFromTheRunsResultFile) {
    ASSERT_TRUE(Fill(PiDocument(PiSeries("A", "H", "") + PiSeries("B", "H", ""))));
    EXPECT_TRUE(Prompts().empty());  // the success line is a debug line
    std::vector<clsSeries> series = ReadRequest();
    ASSERT_EQ(series.size(), 1u);  // B is not in the results: dropped silently
    EXPECT_EQ(series[0].sLocationID, "A");
    EXPECT_EQ(series[0].sParameterID, "H");
    EXPECT_EQ(series[0].sType, "instantaneous");
    ASSERT_EQ(series[0].lValCounter(), 3);
    // A is location 1 and H is parameter 1, so step 3 holds 1001 + 3/4 = 1001.75.
    EXPECT_EQ(series[0].sngValues(3), 1001.75f);
    EXPECT_EQ(series[0].dtEventDate(1), test::SampleResults(1, 1, 1).times[0]);
    // Outside batch mode, no companion binary file is written.
    EXPECT_FALSE(fs::exists(dir.file("request.bin")));
}

TEST_F(AdapterOutput, CommandLineModeWritesTheValuesIntoACompanion) {
    ctx.Messages.BatchMode = true;
    ASSERT_TRUE(Fill(PiDocument(PiSeries("C", "Q", "") + PiSeries("A", "Q", ""))));
    EXPECT_TRUE(ctx.Messages.BatchMode);
    // Series are written in the result file's order: A/Q (1002.xx) comes before C/Q (2002.xx),
    // even though C was requested first.
    EXPECT_EQ(test::ReadSingles(dir.file("request.bin")),
              (std::vector<float>{1002.25f, 1002.5f, 1002.75f, 2002.25f, 2002.5f, 2002.75f}));
    std::vector<clsSeries> series = ReadRequest();
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].sLocationID, "A");  // in the order of the result file
}

// The row's file entry may name a folder; the run wrote the file itself into the work directory.
TEST_F(AdapterOutput, ResultFileIsTheRowsFileNameInTheWorkDirectory) {
    // Row 2 names reachseg.his. The copy puts a valid result file under that name.
    fs::copy_file(resultFile, workDir + "/reachseg.his");
    ASSERT_TRUE(Fill(PiDocument(PiSeries("A", "H", "")), 2));
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(ReadRequest().at(0).lValCounter(), 3);
}

TEST_F(AdapterOutput, RequestsThatCannotBeFilledAreReported) {
    const std::string failed =
        "Failed to fill required output into output file " + requestFile + " from file ";
    const std::string unreadable = "Could not read the data from hisfile " + workDir + "/calcpnt.his";
    struct Case {
        const char* name;
        std::string request;
        int row;
        std::vector<std::string> prompts;
    };
    const Case cases[] = {
        {"same location and parameter twice",
         PiDocument(PiSeries("A", "H", "") + PiSeries("A", "H", "")),
         1,
         {"No unique series found. Notice that only the location and parameter IDs are used to identify a "
          "series. Problem in Series 2 for location A",
          failed + resultFile}},
        {"unknown parameter",
         PiDocument(PiSeries("A", "X", "")),
         1,
         {unreadable, "Probably the requested parameters are not avaible. The IDs should fit exactly.",
          failed + resultFile}},
        {"unknown location",
         PiDocument(PiSeries("Z", "H", "")),
         1,
         {unreadable, "Probably the requested locations are not avaible. The IDs should fit exactly.",
          failed + resultFile}},
        {"no series",
         PiDocument(""),
         1,
         {"No series found in file " + requestFile + ". Operation canceled: FillXmlOutputfileFromHisFile"}},
        {"result file missing",
         PiDocument(PiSeries("A", "H", "")),
         2,
         {"Required outputfile does not exist in mod_Batch.ReadOutputDefFiles: " + workDir +
          "/reachseg.his"}},
        {"row beyond the table",
         PiDocument(PiSeries("A", "H", "")),
         3,
         {"VldBatch.ini is out of date: requested output file (from xsd) not available",
          "Required outputfile does not exist in mod_Batch.ReadOutputDefFiles: "}},
    };
    // Every case still returns true and leaves the request file exactly as it was written. Only
    // the prompts tell what went wrong.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes are cleared per case, so Prompts holds only this case's messages.
        sink.boxes.clear();
        EXPECT_TRUE(Fill(c.request, c.row));
        EXPECT_EQ(Prompts(), c.prompts);
        EXPECT_EQ(test::ReadFile(requestFile), c.request);
    }
}

TEST_F(AdapterOutput, BrokenRequestOrResultFileFailsTheFill) {
    // A request that cannot be parsed still returns true. Failure is shown only through the four
    // prompts.
    ASSERT_TRUE(Fill("<TimeSeries><series>"));
    ASSERT_EQ(Prompts().size(), 4u);  // the parser's report, the reader's error text, then ours
    EXPECT_TRUE(Prompts()[1].ends_with(" in getSeriesFromXML while reading file " + requestFile));
    EXPECT_EQ(Prompts()[2], "Critical error in routine FillXmlOutputfileFromHisFile");
    EXPECT_EQ(Prompts()[3],
              "Failed to fill required output into output file " + requestFile + " from file " + resultFile);

    sink.boxes.clear();
    // Not a result file: the fill fails without a message of its own.
    test::WriteFile(resultFile, std::string(100, 'x'));
    ASSERT_TRUE(Fill(PiDocument(PiSeries("A", "H", ""))));
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Failed to fill required output into output file " +
                                                  requestFile + " from file " + resultFile});
}

}  // namespace
}  // namespace vld
