// Runs the meteo batch of the demo (rainfall, evaporation, wind and river salinity in eight jobs) in
// command-line mode, and checks what the jobs converted, registered and simulated.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/DemoRun.h"
#include "results/ResultFileObject.h"
#include "services/IniAccess.h"

namespace vld {
namespace {

// Fails the test when from is absent; after each replacement the search resumes past the inserted
// text, so a replacement that itself contains from is not replaced again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    ASSERT_NE(text.find(from), std::string::npos) << from;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

class MeteoBatch : public ::testing::Test {
  protected:
    // Job folders are Job plus five zero-padded digits: job 3 gives results_meteo/Job00003/name.
    std::string JobFile(int job, const std::string& name) const {
        char folder[16];
        std::snprintf(folder, sizeof folder, "Job%05d", job);
        return demo.Path("results_meteo/" + std::string(folder) + "/" + name);
    }
    // The highest level and the mean salinity at the junction N2 of a job.
    std::pair<float, float> AtJunction(int job) const {
        // Parameters are read in the order water level, discharge, salinity, so values.at takes 1
        // for the level and 3 for the salinity.
        ResultFileObject results;
        ResultData data;
        const std::string path = JobFile(job, "calcpnt.his");
        results.Open(path, path);
        EXPECT_EQ(results.GetAllData(path, data), 0) << path;
        EXPECT_EQ(data.parameters, (std::vector<std::string>{"Water level", "Discharge", "Salinity"}));
        const auto n2 = std::find(data.locations.begin(), data.locations.end(), "N2");
        // values.at counts locations from 1, hence the offset plus one.
        const int location = static_cast<int>(n2 - data.locations.begin()) + 1;
        float highest = -1e9f;
        // Summed in double over every time step, then divided by the step count for the mean.
        double salinity = 0;
        for (int step = 1; step <= static_cast<int>(data.times.size()); ++step) {
            highest = std::max(highest, data.values.at(location, 1, step));
            salinity += data.values.at(location, 3, step);
        }
        return {highest, static_cast<float>(salinity / static_cast<double>(data.times.size()))};
    }
    std::string LogValue(int job, const std::string& section, const std::string& key) const {
        // The input log is read as an ini file; a missing section or key gives an empty string.
        return IniAccess::ReadIniValue(section, key, "", JobFile(job, "inputlog.txt"));
    }

    test::DemoRun demo;
};

TEST_F(MeteoBatch, EightJobsOfMeteoAndSalinityClasses) {
    // On failure the whole diagnostics file is printed to show why the run failed.
    ASSERT_EQ(demo.Run("meteo.xml"), 0) << test::ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));

    // The last job's inputs stand in the case manager's description, on the lines of their aliases.
    const std::string description = test::ReadFile(demo.Path("DEMO.lit/cmtwork/casedesc.cmt"));
    // Each expected line ends with a blank and CRLF, as written in the case description.
    for (const std::string line : {"I rain_forecast.bui \r\n", "I evaporation_high.evp \r\n",
                                   "I .\\wind_vld.wnd \r\n", "I .\\wind_vld.qwt \r\n"}) {
        EXPECT_NE(description.find(line), std::string::npos) << line << description;
    }
    EXPECT_TRUE(demo.Exists("DEMO.lit/cmtwork/wind_vld.qwt"));

    // Each job keeps its own water-quality boundaries and input log.
    for (int job = 1; job <= 8; ++job) {
        SCOPED_TRACE(job);
        // Even jobs take the salty river class: their boundary begins at 4.5 rather than .3.
        const bool salty = job % 2 == 0;
        const std::string boundaries = test::ReadFile(JobFile(job, "Boundwq.dat"));
        EXPECT_NE(boundaries.find(salty ? "'2005/01/01-00:00:00' 4.5" : "'2005/01/01-00:00:00' .3"),
                  std::string::npos)
            << boundaries;
        EXPECT_NE(boundaries.find("DATA 'Temperature'"), std::string::npos) << "B1 keeps its temperature";
        EXPECT_EQ(LogValue(job, "EVENT.#", "Stations"), "Polder");
        EXPECT_EQ(LogValue(job, "WIND.#", "Stations"), "global, Harbour, Dike");
        EXPECT_EQ(LogValue(job, "EVENT.#", "Last"), "2005-01-03 00:00:00");
        // (job - 1) % 4 < 2 picks jobs 1, 2, 5 and 6 for a mean of 2.0000; jobs 3, 4, 7 and 8 get
        // 21.3333.
        EXPECT_EQ(LogValue(job, "EVAPOR.#", "Mean"), (job - 1) % 4 < 2 ? "2.0000" : "21.3333");
    }
    // Jobs 1 and 5 share evaporation and salinity but differ in rainfall, so their rainfall totals
    // must differ.
    EXPECT_NE(LogValue(1, "EVENT.#", "Total"), LogValue(5, "EVENT.#", "Total"));

    // Levels follow rainfall and evaporation, salinity the river's class.
    const auto [level1, salinity1] = AtJunction(1);
    const auto [level2, salinity2] = AtJunction(2);
    const auto [level3, salinity3] = AtJunction(3);
    const auto [level5, salinity5] = AtJunction(5);
    // Jobs 1 and 2 differ only in salinity class, so their levels match while job 2's salinity is
    // more than twice job 1's.
    EXPECT_GT(salinity2, 2 * salinity1);
    EXPECT_FLOAT_EQ(level1, level2);
    EXPECT_GT(level1, level3) << "more evaporation, less water";
    EXPECT_NE(level1, level5) << "another rainfall";
    // Jobs 1 and 3 share the salinity class, so their mean salinities stay within 0.2.
    EXPECT_NEAR(salinity1, salinity3, 0.2);
}

TEST_F(MeteoBatch, TheOpenMiRunEndsWithThePiRainfallEventAfterATemperatureOfAnotherPeriod) {
    std::string batch = test::ReadFile(demo.Path("meteo.xml"));
    // The rainfall class now comes from a PI XML file instead of the .bui file.
    ReplaceAll(batch, "../../meteo/storm.bui", "../../meteo/rain_forecast.xml");
    // A temperature sub-parameter is added to the parameter list, and each job then selects its
    // class 1.
    ReplaceAll(batch, "  </parameters>",
               "    <parameter>\n      <subParameter>\n        <type>rr_temperature</type>\n"
               "        <classFile>../../meteo/temperature_february.xml</classFile>\n      </subParameter>\n"
               "    </parameter>\n  </parameters>");
    ReplaceAll(batch, "    </job>",
               "      <parameter>\n        <classIndex>1</classIndex>\n      </parameter>\n    </job>");
    // The OpenMI runner is started next to the normal simulation and writes its own diagnostics
    // file.
    ReplaceAll(
        batch, "  </general>",
        "    <openMI>\n      <runOnlyOpenMI>false</runOnlyOpenMI>\n      "
        "<projectFile>model.opr</projectFile>\n"
        "      <taskRun>\"" VLDBATCH_SUITE_DIR
        "/openmi_runner\" --opr model.opr --diag-file openmi.xml</taskRun>\n"
        "      <taskRunDiagnosticsFile>openmi.xml</taskRunDiagnosticsFile>\n    </openMI>\n  </general>");
    test::WriteFile(demo.Path("batch.xml"), batch);
    // The project file's trigger time is far from the event, so the run end must come from the
    // batch's data.
    test::WriteFile(demo.Path("DEMO.lit/cmtwork/model.opr"),
                    "<opr><runproperties triggerinvoke=\"2000/01/01 00:00:00\"/></opr>\r\n");

    ASSERT_EQ(demo.Run("batch.xml"), 0) << test::ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
    const std::vector<std::string> lines = demo.Lines();
    // One such line per job: the run ends with the rainfall event on 2005/01/03, not at the
    // temperature file's period.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "3 OpenMI run until 2005/01/03 00:00:00"), 8);
    EXPECT_TRUE(demo.Exists("DEMO.lit/cmtwork/temperature_february.tmp"));
}

}  // namespace
}  // namespace vld
