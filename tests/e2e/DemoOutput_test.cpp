// Runs the demo batch of six jobs in command-line mode and checks the user-defined output it saves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "e2e/DemoRun.h"
#include "pi/PiSeriesReader.h"
#include "results/ResultFileObject.h"
#include "run/AppContext.h"
#include "services/IniAccess.h"
#include "services/PiNamespace.h"
#include "support/RecordingSink.h"
#include "support/SchemaValidation.h"

namespace vld {
namespace {

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The text between the first start tag and its end tag, tags included.
std::string Element(const std::string& text, const std::string& name, std::size_t from = 0) {
    const std::size_t start = text.find("<" + name + ">", from);
    const std::size_t end = text.find("</" + name + ">", start);
    return text.substr(start, end + name.size() + 3 - start);
}

// The namespace of a file's root element; empty when it has none or cannot be read.
std::string RootNamespace(const std::string& path) {
    xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    const xmlNode* root = document ? xmlDocGetRootElement(document) : nullptr;
    std::string uri = root && root->ns ? reinterpret_cast<const char*>(root->ns->href) : "";
    xmlFreeDoc(document);
    return uri;
}

class DemoOutput : public ::testing::Test {
  protected:
    DemoOutput() { batch = test::ReadFile(demo.Path("demo.xml")); }

    void Run() {
        test::WriteFile(demo.Path("batch.xml"), batch);
        ASSERT_EQ(demo.Run("batch.xml"), 0);
        ASSERT_TRUE(demo.HasLine("3 Data is correctly saved to the output file(s)."))
            << test::ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
    }

    ResultData ReadResults(const std::string& name) {
        ResultFileObject results;
        ResultData data;
        const std::string path = demo.Path(name);
        results.Open(path, path);
        EXPECT_EQ(results.GetAllData(path, data), 0) << path;
        return data;
    }

    std::vector<clsSeries> ReadPi(const std::string& name) {
        test::RecordingSink sink;
        AppContext ctx(sink);
        std::vector<clsSeries> series;
        std::string errorText;
        EXPECT_TRUE(getSeriesFromXML(ctx.Messages, demo.Path(name), series, errorText)) << errorText;
        return series;
    }

    static std::vector<std::string> JobNames() {
        return {"1. low inflow, normal sea",  "2. low inflow, storm surge", "3. mid inflow, normal sea",
                "4. mid inflow, storm surge", "5. high inflow, normal sea", "6. high inflow, storm surge"};
    }

    // The values of one location and time, job by job.
    static std::vector<float> PerJob(const ResultData& data, int location, int time) {
        std::vector<float> values;
        for (int job = 1; job <= data.values.Parameters(); ++job) {
            values.push_back(data.values.at(location, job, time));
        }
        return values;
    }

    test::DemoRun demo;
    std::string batch;
};

// Output 1 is a series of N2's water level in PI XML, output 2 the peak discharge into the sea.
TEST_F(DemoOutput, SixJobsLeaveTheSeriesFilesAndTheMergedStatistics) {
    Run();
    const ResultData merged = ReadResults("results/demo.his");
    EXPECT_EQ(merged.locations, std::vector<std::string>{"N5 peak"});
    EXPECT_EQ(merged.parameters, JobNames());
    ASSERT_EQ(merged.times.size(), 1u);
    // The peak into the sea follows the upstream inflow (low, mid, high) at either sea level; the weir
    // on the lower river makes it depend a little on the sea level too.
    const std::vector<float> peaks = PerJob(merged, 1, 1);
    for (std::size_t sea = 0; sea < 2; ++sea) {
        EXPECT_LT(peaks[sea], peaks[sea + 2]);
        EXPECT_LT(peaks[sea + 2], peaks[sea + 4]);
    }

    const ResultData levels = ReadResults("results/N2 level.his");
    EXPECT_EQ(levels.locations, std::vector<std::string>{"N2 level"});
    EXPECT_EQ(levels.parameters,
              (std::vector<std::string>{"Job 1", "Job 2", "Job 3", "Job 4", "Job 5", "Job 6"}));
    ASSERT_GT(levels.times.size(), 2u);
    // The level at the junction feels both the inflow and the sea.
    const std::vector<float> last = PerJob(levels, 1, static_cast<int>(levels.times.size()));
    EXPECT_EQ(std::set<float>(last.begin(), last.end()).size(), 6u) << ::testing::PrintToString(last);

    const std::vector<clsSeries> series = ReadPi("results/N2 level.xml");
    ASSERT_EQ(series.size(), 6u);
    EXPECT_EQ(series[5].sParameterID, "Job 6");
    ASSERT_EQ(series[5].lValCounter(), static_cast<int>(levels.times.size()));
    EXPECT_NEAR(series[5].sngValues(series[5].lValCounter()), last[5], 1e-6 * std::abs(last[5]));  // 7 digits
    EXPECT_FALSE(demo.Exists("results/N2 level.bin"));
}

// Output 1's parameter is not in the result file: its series cannot be collected in any job.
TEST_F(DemoOutput, UncollectedSeriesFirstLeavesItsFileUnwrittenAndTheSaveFailed) {
    Replace(batch, "<veldoParameterIndex>1</veldoParameterIndex>",
            "<veldoParameterIndex>9</veldoParameterIndex>");
    test::WriteFile(demo.Path("batch.xml"), batch);
    ASSERT_EQ(demo.Run("batch.xml"), 1);
    EXPECT_TRUE(
        demo.HasLine("1 Output definition 1 'N2 level' has no collected series: its output file is not "
                     "written"));
    EXPECT_FALSE(demo.HasLine("3 Data is correctly saved to the output file(s)."));
    EXPECT_FALSE(demo.Exists("results/N2 level.xml"));  // never the statistic's values
    EXPECT_FALSE(demo.Exists("results/N2 level.his"));
    EXPECT_EQ(ReadResults("results/demo.his").locations, std::vector<std::string>{"N5 peak"});
}

// Output 1 is the statistic in PI XML: one time per series. An adapter output file asks for two series
// of the calculation points.
TEST_F(DemoOutput, StatisticFirstGivesAPiFileOfOneTimeAndTheAdapterFileIsFilled) {
    // A statistic first gives the run no period: the demo's state and map stack are left out.
    Replace(batch, Element(batch, "mapStack"), "");
    Replace(batch, Element(batch, "states"), "");
    const std::string outputs = Element(batch, "outputs");
    const std::string first = Element(outputs, "output");
    const std::string second = Element(outputs, "output", first.size());
    Replace(batch, outputs,
            "<outputs>\n<output><xmlFile>request.xml</xmlFile><veldoFile>calcpoint</veldoFile></output>\n" +
                second + "\n" + first + "\n</outputs>");
    test::WriteFile(demo.Path("request.xml"),
                    "<TimeSeries xmlns=\"http://www.vldbatch.org/flox/PI\" version=\"1.2\">"
                    "<series><header><type>instantaneous</type><locationId>N2</locationId>"
                    "<parameterId>Water level</parameterId><timeStep unit=\"nonequidistant\"/>"
                    "<startDate date=\"2005-01-01\" time=\"00:00:00\"/><endDate date=\"2005-01-01\" "
                    "time=\"00:00:00\"/><missVal>-999</missVal></header></series>"
                    "<series><header><type>instantaneous</type><locationId>N5</locationId>"
                    "<parameterId>Discharge</parameterId><timeStep unit=\"nonequidistant\"/>"
                    "<startDate date=\"2005-01-01\" time=\"00:00:00\"/><endDate date=\"2005-01-01\" "
                    "time=\"00:00:00\"/><missVal>-999</missVal></header></series></TimeSeries>");
    Run();

    const ResultData merged = ReadResults("results/demo.his");
    const std::vector<clsSeries> peaks = ReadPi("results/N5 peak.xml");
    ASSERT_EQ(peaks.size(), 6u);
    for (int job = 1; job <= 6; ++job) {
        const clsSeries& one = peaks[static_cast<std::size_t>(job) - 1];
        EXPECT_EQ(one.sLocationID, "N5 peak");
        EXPECT_EQ(one.sParameterID, JobNames()[static_cast<std::size_t>(job) - 1]);
        EXPECT_EQ(one.sTimeStepUnit, "nonequidistant");
        ASSERT_EQ(one.lValCounter(), 1);
        EXPECT_EQ(one.dtEventDate(1), merged.times[0]);
        EXPECT_NEAR(one.sngValues(1), merged.values.at(1, job, 1),
                    1e-6 * std::abs(merged.values.at(1, job, 1)));
    }

    // The last job's results, as the simulation left them in the case manager's work directory.
    const ResultData points = ReadResults("DEMO.lit/cmtwork/calcpnt.his");
    const std::vector<clsSeries> requested = ReadPi("request.xml");
    ASSERT_EQ(requested.size(), 2u);
    EXPECT_EQ(requested[0].sLocationID, "N2");
    EXPECT_EQ(requested[1].sParameterID, "Discharge");
    ASSERT_EQ(requested[1].lValCounter(), static_cast<int>(points.times.size()));
    EXPECT_TRUE(demo.Exists("request.bin"));  // command-line mode: values in the companion
    EXPECT_TRUE(demo.HasLine("4 Read and stored required output into output file request.xml from file " +
                             demo.Path("DEMO.lit/cmtwork/calcpnt.his")));
}

// An installation sets the namespace its forecasting system reads; every PI file the run writes, the
// diagnostics file included, is in it.
TEST_F(DemoOutput, EveryPiFileWrittenIsInTheNamespaceTheIniSets) {
    const std::string ini = demo.Path("vldbatch.ini");
    EXPECT_EQ(IniAccess::ReadIniValue("FLOXPIXMLHEADER", "xmlns", "", ini), kPiNamespace);  // the demo's own
    bool ok = false;
    IniAccess::WriteIniValue("FLOXPIXMLHEADER", "xmlns", "urn:example:site:pi", ini, ok);
    ASSERT_TRUE(ok);
    Run();
    const std::string diagnostics = demo.Path("diagnostics/vldbatch_diagnostics.xml");
    EXPECT_EQ(test::SchemaErrors(test::PiDiagSchema("urn:example:site:pi"), test::ReadFile(diagnostics)), "");
    int piFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(demo.Path("results"))) {
        if (entry.path().extension() == ".xml") {
            ++piFiles;
            EXPECT_EQ(RootNamespace(entry.path().string()), "urn:example:site:pi") << entry.path();
        }
    }
    EXPECT_GT(piFiles, 0);
}

}  // namespace
}  // namespace vld
