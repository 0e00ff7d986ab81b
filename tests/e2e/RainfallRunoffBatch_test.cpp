// The rainfall-runoff batch of the demo, run headless: unpaved definitions by label, an industry discharge
// table, dry and wet flow restarts, and bound3b.tbl and OPENWATE.TBL rebuilt from PI files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "e2e/DemoRun.h"
#include "results/ResultFileObject.h"
#include "services/IniAccess.h"

namespace vld {
namespace {

class RainfallRunoffBatch : public ::testing::Test {
  protected:
    // Folders are "Job" plus the job number padded to five digits: job 3 gives
    // results_rr/Job00003/name, which fits in the 16-byte buffer.
    std::string JobFile(int job, const std::string& name) const {
        char folder[16];
        std::snprintf(folder, sizeof folder, "Job%05d", job);
        return demo.Path("results_rr/" + std::string(folder) + "/" + name);
    }
    // The levels at the junction N2 of a job, step by step.
    std::vector<float> JunctionLevels(int job) const {
        ResultFileObject results;
        ResultData data;
        const std::string path = JobFile(job, "calcpnt.his");
        results.Open(path, path);
        EXPECT_EQ(results.GetAllData(path, data), 0) << path;
        // The location is the 1-based position of N2 among the result locations, because values.at
        // counts locations and steps from 1.
        const int location = static_cast<int>(std::find(data.locations.begin(), data.locations.end(), "N2") -
                                              data.locations.begin()) +
                             1;
        std::vector<float> levels;
        // Steps run from 1 to the number of result times, giving one level per step.
        for (int step = 1; step <= static_cast<int>(data.times.size()); ++step) {
            levels.push_back(data.values.at(location, 1, step));
        }
        return levels;
    }
    static double Mean(const std::vector<float>& levels) {
        double sum = 0;
        for (const float level : levels) {
            sum += level;
        }
        // The sum is kept as a double, so the mean of many float levels loses little precision.
        return sum / static_cast<double>(levels.size());
    }

    test::DemoRun demo;
};

TEST_F(RainfallRunoffBatch, EightJobsOfSeepageDischargeAndRestart) {
    demo.SimulatorSwitches("--record " + demo.Path("record.txt"));
    ASSERT_EQ(demo.Run("demo_rr.xml"), 0)
        << test::ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));

    std::vector<std::string> records;
    {
        const std::string text = test::ReadFile(demo.Path("record.txt"));
        // The records are split on CRLF. Text after the last CRLF is not taken as a record.
        for (std::size_t begin = 0, end; (end = text.find("\r\n", begin)) != std::string::npos;
             begin = end + 2) {
            records.push_back(text.substr(begin, end - begin));
        }
    }
    ASSERT_EQ(records.size(), 8u);
    for (int job = 1; job <= 8; ++job) {
        SCOPED_TRACE(job);
        // The eight jobs cover each combination of three flags. Jobs 5 to 8 use the narrow clay,
        // jobs 3, 4, 7 and 8 the campaign discharge, and even jobs start wet. For example, job 6
        // is narrow clay, not campaign ((6-1)%4 is 1) and wet.
        const bool narrowClay = job > 4;  // clay_S2, the second SEEP named clay
        const bool campaign = (job - 1) % 4 >= 2;
        const bool wet = job % 2 == 0;
        const std::string unpaved = test::ReadFile(JobFile(job, "unpaved.3b"));
        EXPECT_NE(unpaved.find(narrowClay ? "sp 'S2'" : "sp 'S1'"), std::string::npos) << unpaved;
        EXPECT_NE(
            test::ReadFile(JobFile(job, "industry.tbl"))
                .find(campaign
                          ? "TBLE\r\n'2005/01/01;00:00:00' 6 0 <\r\n'2005/01/03;00:00:00' 6 0 <\r\ntble disc"
                          : "TBLE\r\n'2005/01/01;00:00:00' .5 0 <\r\n'2005/01/03;00:00:00' .5 0 <\r\ntble "
                            "disc"),
            std::string::npos);
        EXPECT_EQ(IniAccess::ReadIniValue("Restart", "RES_SELECTED", "", JobFile(job, "settings.dat")),
                  wet ? "wet" : "dry");
        EXPECT_NE(records[static_cast<std::size_t>(job - 1)].find(narrowClay ? "U1:sp=S2" : "U1:sp=S1"),
                  std::string::npos);
        EXPECT_NE(records[static_cast<std::size_t>(job - 1)].find(wet ? "restarts/wet.rdf" : "work/dry.rdf"),
                  std::string::npos);

        // The forecast set rebuilt both tables: kept entities first, the open water's levels whole.
        EXPECT_EQ(test::ReadFile(JobFile(job, "bound3b.tbl")).find("BN_T id 'RB2'"), 0u);
        const std::string openWater = test::ReadFile(JobFile(job, "OPENWATE.TBL"));
        EXPECT_EQ(openWater.find(
                      "H0_T id 'H1' nm 'Polder levels' TBLE\r\n'2005/01/01;00:00:00' -1.2 <\r\ntble h0_t\r\n"
                      "OW_T id 'OW2'"),
                  0u)
            << openWater;
        EXPECT_NE(openWater.find("OW_T id 'OW1' nm 'Polder north water' PDIN 0 0 '' pdin\r\nTBLE\r\n"
                                 "'2005/01/01;00:00:00' -.9 <"),
                  std::string::npos);
    }

    // More seepage out of the polder, less water at the junction; a wet start starts at the restart's level.
    EXPECT_GT(Mean(JunctionLevels(1)), Mean(JunctionLevels(5)) + 0.001);
    EXPECT_GT(Mean(JunctionLevels(3)), Mean(JunctionLevels(1)));
    // Jobs 2 and 6 start wet and begin at the restart's level of 3.0. Job 1 starts dry and must
    // not.
    EXPECT_FLOAT_EQ(JunctionLevels(2).front(), 3.0f);
    EXPECT_FLOAT_EQ(JunctionLevels(6).front(), 3.0f);
    EXPECT_NE(JunctionLevels(1).front(), 3.0f);

    // The case description names the last job's restart sources; its levels file came with it.
    const std::string description = test::ReadFile(demo.Path("DEMO.lit/cmtwork/casedesc.cmt"));
    EXPECT_NE(description.find("restarts/wet.rda"), std::string::npos) << description;
    EXPECT_NE(description.find("restarts/wet.rdf"), std::string::npos);
    EXPECT_TRUE(demo.Exists("DEMO.lit/cmtwork/1dlevels-in.xyz"));
}

TEST_F(RainfallRunoffBatch, ARestartTheCaseNamesButLacksStopsTheSimulation) {
    // Removing the dry restart file that the case names makes the demo batch fail, with the
    // diagnostics reporting the missing flow restart.
    std::filesystem::remove(demo.Path("DEMO.lit/1/dry.rda"));
    EXPECT_EQ(demo.Run("demo.xml"), 1);
    const std::vector<std::string> lines = demo.Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.find("Flow restart file missing") != std::string::npos;
                           }),
              lines.end())
        << test::ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
}

}  // namespace
}  // namespace vld
