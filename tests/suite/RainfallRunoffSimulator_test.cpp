// The demo simulator's rainfall-runoff areas, industry discharges and restarts, on a small case laid out
// as the case manager leaves it.
#include <gtest/gtest.h>

#include <filesystem>

#include "results/ResultFileObject.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Same binary as the demo simulator tests.
const std::string kSimulator = std::string(VLDBATCH_SUITE_DIR) + "/demo_simulator";
// This order sets the protocol numbers and the description's input lines alike; storm.bui is
// listed under the alias EVENT.#, the rest under their own names.
const char* const kFiles[] = {"network.tp",   "boundary.dat", "unpaved.3b",   "unpaved.sep", "unpaved.sto",
                              "industry.tbl", "settings.dat", "kesto_3b.ini", "storm.bui"};

// Two points: N2 holds 1 m, the polder area U1 drains into N1, the factory C1 discharges at N1. The
// restart aliases name "start.rdf", "start.rda" and "rr.rrr" in the work directory.
class RainfallRunoffSimulatorTest : public ::testing::Test {
  protected:
    RainfallRunoffSimulatorTest() {
        fs::create_directories(cmtwork);
        fs::create_directories(dir.path() / "work");
        std::string protocol = "# protocol\r\n";
        std::string description = "#case 1\r\n";
        int line = 1;
        for (const char* file : kFiles) {
            protocol +=
                std::to_string(line++) + " " + (file == std::string("storm.bui") ? "EVENT.#" : file) + "\r\n";
            description += std::string("I ..\\work\\") + file + "\r\n";
        }
        for (const auto& [alias, file] :
             {std::pair{"RESA_IN.#", "start.rda"}, std::pair{"RESB_IN.#", "start.rdf"},
              std::pair{"RSRR_IN.#", "rr.rrr"}}) {
            protocol += std::to_string(line++) + " " + alias + "\r\n";
            description += std::string("I ..\\work\\") + file + "\r\n";
        }
        WriteFile(dir.file("descprot.cmt"), protocol);
        WriteFile((cmtwork / "casedesc.cmt").string(), description);
        WriteFile(Work("network.tp"),
                  "NODE id 'N1' node\nNODE id 'N2' node\nBRCH id 'R1' bn 'N1' en 'N2' al 1000 brch\n");
        WriteFile(Work("boundary.dat"), "FLBO id 'N2' ty 0 h_ wd 0 1 0 flbo\n");
        // U1 drains into N1 with storage ST1 and seepage S1; the first test swaps in S2.
        WriteFile(Work("unpaved.3b"), "UNPV id 'U1' ci 'N1' ga 1000000 sd 'ST1' sp 'S1' unpv\n");
        // S1 and S2 differ only in sp, 0 against 48; with S2 the levels must fall.
        WriteFile(Work("unpaved.sep"),
                  "SEEP id 'S1' nm 'clay' sp 0 seep\nSEEP id 'S2' nm 'clay' sp 48 seep\n");
        WriteFile(Work("unpaved.sto"), "STDF id 'ST1' nm 'shallow' ml 1 stdf\n");
        // C1 starts with a zero discharge; D1 is a demand at N1.
        WriteFile(Work("industry.tbl"),
                  "DISC id 'C1' ci 'N1' TBLE\n'2009/01/01;00:00:00' 0 0 <\ntble disc\n"
                  "DEMD id 'D1' ci 'N1' TBLE\n'2009/01/01;00:00:00' 9 <\ntble demd\n");
        // Both restarts start off; the restart test switches them on with -1.
        WriteFile(Work("settings.dat"), "[InitialConditions]\nFromRestart=0\n");
        WriteFile(Work("kesto_3b.ini"), "[Options]\nRestartIn=0\n");
        // The flow restart gives N1 the level 2.5, which the restart test expects at the first
        // step.
        WriteFile(Work("start.rdf"), "VLDDEMO RESTART 1\r\nTIME 2009/01/01;00:00:00\r\nPOINTS 1\r\nN1\r\n");
        WriteFile(Work("start.rda"), "2.5\r\n");
        WriteFile(Work("rr.rrr"), "VLDDEMO RESTART 1\r\nPOINTS 1\r\nU1\r\n30\r\n");
        std::string event = "* rainfall\n 1\n 1\n'Station 1'\n 1 3600\n 2009 1 1 0 0 0 1 0 0 0\n";
        for (int hour = 1; hour <= 24; ++hour) {
            // A constant 4 each hour, so any change in the levels comes from the area's settings.
            event += " 4\n";
        }
        WriteFile(Work("storm.bui"), event);
    }

    std::string Work(const std::string& name) const { return (dir.path() / "work" / name).string(); }
    // With --record, each run appends one line naming the areas, discharges, demands and restarts
    // it read; the first test compares three such lines.
    int Simulate() {
        return test::RunProgram(kSimulator, {"--return-file", "simulate.rtn", "--record", "record.txt"},
                                cmtwork.string());
    }
    // The level of N1 at each step.
    std::vector<float> Levels() {
        // Steps count from 1 up to the number of times; location 1 and parameter 1 are N1's level.
        ResultFileObject results;
        ResultData data;
        const std::string file = (cmtwork / "calcpnt.his").string();
        EXPECT_EQ(results.Open(file, file), 0);
        EXPECT_EQ(results.GetAllData(file, data), 0);
        std::vector<float> levels;
        for (int step = 1; step <= static_cast<int>(data.times.size()); ++step) {
            levels.push_back(data.values.at(1, 1, step));
        }
        return levels;
    }

    // Totals of the whole day's levels show a change at any step; summing in double keeps small
    // differences.
    static double Sum(const std::vector<float>& levels) {
        double sum = 0;
        for (const float level : levels) {
            sum += level;
        }
        return sum;
    }

    test::TempDir dir;
    fs::path cmtwork = dir.path() / "cmtwork";
};

TEST_F(RainfallRunoffSimulatorTest, SeepageStorageAndDischargeChangeTheInflow) {
    ASSERT_EQ(Simulate(), 0);
    const std::vector<float> wet = Levels();
    // Only the seepage changes to S2; the rest of the case stays.
    WriteFile(Work("unpaved.3b"), "UNPV id 'U1' ci 'N1' ga 1000000 sd 'ST1' sp 'S2' unpv\n");
    ASSERT_EQ(Simulate(), 0);
    const std::vector<float> seeping = Levels();
    EXPECT_GT(Sum(wet), Sum(seeping) + 0.01) << "seepage takes the rain before it runs off";

    // Rewriting industry.tbl with C1 at 5 also drops D1, which the third record line shows as
    // "demands none".
    WriteFile(Work("industry.tbl"), "DISC id 'C1' ci 'N1' TBLE\n'2009/01/01;00:00:00' 5 0 <\ntble disc\n");
    ASSERT_EQ(Simulate(), 0);
    EXPECT_GT(Sum(Levels()), Sum(seeping) + 0.01) << "the factory's discharge";
    // One line per run, in run order.
    EXPECT_EQ(ReadFile((cmtwork / "record.txt").string()),
              "areas U1:sp=S1,sd=ST1; discharges C1; demands D1; flow restart none; rr restart none\r\n"
              "areas U1:sp=S2,sd=ST1; discharges C1; demands D1; flow restart none; rr restart none\r\n"
              "areas U1:sp=S2,sd=ST1; discharges C1; demands none; flow restart none; rr restart none\r\n");
}

TEST_F(RainfallRunoffSimulatorTest, RestartsGiveTheStartAndAMissingOneStopsTheRun) {
    ASSERT_EQ(Simulate(), 0);
    const std::vector<float> fresh = Levels();
    // -1 switches the flow restart on, so the first level is 2.5 from start.rda instead of the
    // fresh run's value.
    WriteFile(Work("settings.dat"), "[InitialConditions]\nFromRestart=-1\n");
    ASSERT_EQ(Simulate(), 0);
    EXPECT_FLOAT_EQ(Levels().front(), 2.5f);
    EXPECT_NE(fresh.front(), 2.5f);

    // A full land store at the start runs off at once.
    const std::vector<float> empty = Levels();
    WriteFile(Work("kesto_3b.ini"), "[Options]\nRestartIn=-1\n");
    ASSERT_EQ(Simulate(), 0);
    // Index 1 is the second step, the first one after the start.
    EXPECT_GT(Levels()[1], empty[1] + 0.001f);

    // fs::remove returns false when the file is absent, so the ASSERT also proves it existed.
    ASSERT_TRUE(fs::remove(Work("start.rda")));
    // The exit status is left unchecked; only the return file's message, which names the file by
    // its description path, is compared.
    Simulate();
    EXPECT_EQ(ReadFile((cmtwork / "simulate.rtn").string()),
              "2 Model input error: Flow restart file missing: ../work/start.rda\r\n");
}

}  // namespace
}  // namespace vld
