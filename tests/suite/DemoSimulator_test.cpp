// Runs the demo simulator on a small case laid out as the case manager leaves it and reads its results
// through the result-file library.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "base/DateTime.h"
#include "entity/EntityFile.h"
#include "results/ResultFileObject.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// The simulator binary sits in the suite's build directory named by VLDBATCH_SUITE_DIR; each test
// here starts it through RunProgram and waits for its exit status.
const std::string kSimulator = std::string(VLDBATCH_SUITE_DIR) + "/demo_simulator";

// Three points in a row: a discharge table enters at N1, N3 holds a constant level, a lateral feeds N2.
// The case description (one line per protocol line) points into the project's work directory and at a
// rainfall event converted into the case manager's work directory.
class DemoSimulatorTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so every test gets its own temporary directory and
    // may rewrite inputs without touching another test's files.
    DemoSimulatorTest() {
        // cmtwork must exist before files are written there and before Simulate runs the child in
        // it; if the child cannot change into it, the child ends with 127.
        fs::create_directories(cmtwork);
        fs::create_directories(dir.path() / "work");
        // The protocol lies one level above cmtwork. Its numbered lines pair in order with the
        // description's lines, so the fifth description line, storm.bui, is read as EVENT.#.
        WriteFile(dir.file("descprot.cmt"),
                  "# protocol\r\n1 FLOW\r\n2 NETWORK.TP\r\n3 BOUNDARY.DAT\r\n4 LATERAL.DAT\r\n5 EVENT.#\r\n"
                  "6 CALCPNT.HIS\r\n");
        // Paths starting "..\\" are relative to cmtwork and so reach the sibling work directory;
        // storm.bui has no folder and is written into cmtwork. The OIO line sends calcpnt.his into
        // work, and the first test compares that copy with the one in cmtwork.
        WriteFile(Cmt("casedesc.cmt"),
                  "#case 1\r\n1 Flow model\r\nI ..\\work\\NETWORK.TP\r\nI ..\\work\\boundary.dat\r\n"
                  "I ..\\work\\lateral.dat\r\nI storm.bui\r\nOIO ..\\work\\calcpnt.his\r\n");
        // The history files list the nodes and reaches in this file's order, which is what the
        // location checks expect.
        WriteFile(Work("network.tp"),
                  "NODE id 'N1' nm '' px 0 py 0 node\nNODE id 'N2' nm '' px 1000 py 0 node\n"
                  "NODE id 'N3' nm '' px 2000 py 0 node\nBRCH id 'R1' nm '' bn 'N1' en 'N2' al 1000 brch\n"
                  "BRCH id 'R2' nm '' bn 'N2' en 'N3' al 1000 brch\n");
        // The table at N1 rises from 2 to 10 over the first half day, and N3 holds 1.5, the level
        // the first test expects at N3 at every step.
        WriteFile(Work("boundary.dat"),
                  "FLBO id 'N1' ty 1 q_ dt 1 PDIN 0 0 '' pdin\nTBLE\n'2009/01/01;00:00:00' 2 <\n"
                  "'2009/01/01;12:00:00' 10 <\ntble flbo\nFLBO id 'N3' ty 0 h_ wd 0 1.5 0 flbo\n");
        // The lateral starts at 0.5; ResultsFollowTheJobsInputs rewrites it with 20 to show that
        // the level at N2 rises.
        WriteLateral(0.5);
        // One station and 24 values make 25 result times, the start plus one for each hour up to
        // the next day.
        std::string event = "* rainfall\n 1\n 1\n'Station 1'\n 1 3600\n 2009 1 1 0 0 0 1 0 0 0\n";
        for (int hour = 1; hour <= 24; ++hour) {
            // hour % 5 repeats 1,2,3,4,0, so the 24 values total 4 x 10 + 10 = 50 with a mean of
            // 50 / 24 = 2.0833, the figures the meteo test finds in the input log.
            event += " " + std::to_string(hour % 5) + "\n";
        }
        WriteFile(Cmt("storm.bui"), event);
    }

    // Rewrites only the lateral file; std::to_string writes six decimals, so 0.5 goes in as
    // 0.500000.
    void WriteLateral(double discharge) {
        WriteFile(Work("lateral.dat"),
                  "FLNO id 'N2' sc 0 lt 0 dc lt 0 " + std::to_string(discharge) + " 0 flno\n");
    }
    // A file in the case manager's work directory, where the simulator runs.
    std::string Cmt(const std::string& name) const { return (cmtwork / name).string(); }
    // A file in the project's work directory, which the description's "..\\work\\" paths reach.
    std::string Work(const std::string& name) const { return (dir.path() / "work" / name).string(); }
    // Every run gets "--return-file simulate.rtn" ahead of the test's switches. The child runs in
    // cmtwork, so simulate.rtn, the results and inputlog.txt land there.
    int Simulate(const std::vector<std::string>& switches) {
        std::vector<std::string> arguments{"--return-file", "simulate.rtn"};
        arguments.insert(arguments.end(), switches.begin(), switches.end());
        return test::RunProgram(kSimulator, arguments, cmtwork.string());
    }
    // Open and GetAllData give 0 on success. A failure is recorded with EXPECT, not ASSERT, so the
    // test goes on with whatever data holds.
    ResultData Results(const std::string& file) {
        ResultFileObject results;
        ResultData data;
        EXPECT_EQ(results.Open(file, file), 0);
        EXPECT_EQ(results.GetAllData(file, data), 0);
        return data;
    }

    // dir is declared before cmtwork and is therefore built first; cmtwork's initializer calls
    // dir.path().
    test::TempDir dir;
    fs::path cmtwork = dir.path() / "cmtwork";
};

TEST_F(DemoSimulatorTest, SimulatesTheDescribedJobOverTheRainfallEvent) {
    // The extra switches are passed as a caller passes them, and the run must still end with exit
    // status 0 and return code 0.
    ASSERT_EQ(Simulate({"/ParentHWND", "123", "/STOP_ON_ALL_ERRORS"}), 0);
    EXPECT_EQ(ReadFile(Cmt("simulate.rtn")), "0\r\n");

    // values.at(location, parameter, step) counts from 1 in all three, following the order of
    // locations, parameters and times: at(3, 1, step) is N3's water level.
    const ResultData points = Results(Cmt("calcpnt.his"));
    EXPECT_EQ(points.locations, (std::vector<std::string>{"N1", "N2", "N3"}));
    EXPECT_EQ(points.parameters, (std::vector<std::string>{"Water level", "Discharge"}));
    ASSERT_EQ(points.times.size(), 25u);
    // The first time is the event's start and the last is one day later, 24 hourly steps apart.
    EXPECT_EQ(points.times.front(), MakeTimestamp({2009, 1, 1, 0, 0, 0}));
    EXPECT_EQ(points.times.back(), MakeTimestamp({2009, 1, 2, 0, 0, 0}));
    for (int step = 1; step <= 25; ++step) {
        EXPECT_FLOAT_EQ(points.values.at(3, 1, step), 1.5f);  // the held boundary level
    }
    // At the last step the level falls from N1 to N2, and N2 stays above N3's held 1.5.
    EXPECT_GT(points.values.at(1, 1, 25), points.values.at(2, 1, 25));  // water runs down to N3
    EXPECT_GT(points.values.at(2, 1, 25), 1.5f);
    // N3's final discharge exceeds the table's top value of 10 because the lateral and the rain
    // add to it.
    EXPECT_GT(points.values.at(3, 2, 25), 10.0f);  // the inflow, lateral and rain leave at N3

    // A reach-segment history with both reaches appears in cmtwork, although the description names
    // only the point results.
    EXPECT_EQ(Results(Cmt("reachseg.his")).locations, (std::vector<std::string>{"R1", "R2"}));
    // ResultData equality compares the two files whole: locations, parameters, times and values.
    EXPECT_EQ(Results(Work("calcpnt.his")), points);  // where the description's output line points
}

// Two runs in one fixture: raising the lateral at N2 from 0.5 to 20 must lift N2's final level by
// more than 0.1, so each run reads its inputs anew.
TEST_F(DemoSimulatorTest, ResultsFollowTheJobsInputs) {
    ASSERT_EQ(Simulate({}), 0);
    const ResultData small = Results(Cmt("calcpnt.his"));
    WriteLateral(20);
    ASSERT_EQ(Simulate({}), 0);
    const ResultData large = Results(Cmt("calcpnt.his"));
    EXPECT_GT(large.values.at(2, 1, 25), small.values.at(2, 1, 25) + 0.1f);
}

// A weir on R2 whose time controller keeps its crest above N3's level holds the water upstream at N2;
// the structures are found beside the network files.
TEST_F(DemoSimulatorTest, ATimeControlledWeirHoldsTheWaterUpstreamAtItsCrest) {
    // The first run has no structures and gives the open reference; the three structure files are
    // written only after it.
    ASSERT_EQ(Simulate({}), 0);
    const ResultData open = Results(Cmt("calcpnt.his"));
    // S1 lies on reach R2, and struct.dat ties it to controller C1.
    WriteFile(Cmt("network.st"), "STRU id 'S1' ci 'R2' lc 500 stru\n");
    WriteFile(Cmt("struct.dat"), "STRU id 'S1' dd 'W1' ca 1 cj 'C1' '-1' stru\n");
    // C1's table holds 3 at both times, so the crest stays at 3 through the day, above N3's 1.5.
    WriteFile(Cmt("control.def"),
              "CNTL id 'C1' ct 0 PDIN 0 0 '' pdin\nTBLE\n'2009/01/01;00:00:00' 3 <\n"
              "'2009/01/01;12:00:00' 3 <\ntble cntl\n");
    ASSERT_EQ(Simulate({}), 0);
    const ResultData held = Results(Cmt("calcpnt.his"));
    // Held by a crest of 3, N2 must end more than 0.5 above the open run and above 2.9.
    EXPECT_GT(held.values.at(2, 1, 25), open.values.at(2, 1, 25) + 0.5f);
    EXPECT_GT(held.values.at(2, 1, 25), 2.9f);
    // The simulator writes each structure it read to inputlog.txt in cmtwork; the block is matched
    // as exact text, CRLF line ends included.
    EXPECT_NE(ReadFile(Cmt("inputlog.txt")).find("[Weir S1]\r\nController=C1\r\nCrestAtNoon=3.0000\r\n"),
              std::string::npos);
}

// Without casedesc.cmt the simulator reads fixed names from cmtwork, so the inputs move there, and
// the period comes from settings.dat.
TEST_F(DemoSimulatorTest, WithoutDescriptionReadsStandardNamesAndSettingsPeriod) {
    for (const char* name : {"casedesc.cmt", "storm.bui"}) {
        fs::remove(Cmt(name));
    }
    for (const char* name : {"network.tp", "boundary.dat", "lateral.dat"}) {
        fs::rename(Work(name), Cmt(name));
    }
    // The run ends at hour 6 of its first day, so hourly steps give 7 times: hours 0 to 6.
    WriteFile(Cmt("settings.dat"),
              "[Simulation]\r\nBeginYear=2010\r\nBeginMonth=6\r\nBeginDay=1\r\nEndYear=2010\r\nEndMonth=6\r\n"
              "EndDay=1\r\nEndHour=6\r\n");
    ASSERT_EQ(Simulate({}), 0);
    const ResultData points = Results(Cmt("calcpnt.his"));
    ASSERT_EQ(points.times.size(), 7u);
    EXPECT_EQ(points.times.front(), MakeTimestamp({2010, 6, 1, 0, 0, 0}));
    // With no description there is no output line, so nothing is written into work.
    EXPECT_FALSE(fs::exists(Work("calcpnt.his")));
}

// The settings ask for the end state and the floodplain maps: a map every 2 x 30 min from N2's level.
TEST_F(DemoSimulatorTest, SettingsAskForTheEndStateAndFloodplainMaps) {
    // Only the description is removed here; storm.bui stays in cmtwork.
    fs::remove(Cmt("casedesc.cmt"));
    for (const char* name : {"network.tp", "boundary.dat", "lateral.dat"}) {
        fs::rename(Work(name), Cmt(name));
    }
    // The run ends at hour 3, which gives 4 steps. A map every 2 x 30 minutes is one map per
    // hourly step, so depth0001 to depth0004 and no depth0005.
    WriteFile(Cmt("settings.dat"),
              "[Simulation]\r\nBeginYear=2010\r\nBeginMonth=6\r\nBeginDay=1\r\nEndYear=2010\r\nEndMonth=6\r\n"
              "EndDay=1\r\nEndHour=3\r\n[Restart]\r\nRestartFile=-1\r\n[Timesteps]\r\nVeldoMinutes=30\r\n"
              "[Overland Flow]\r\nAsciiOutput=-1\r\nMAPOutputTimesteps=2\r\n");
    ASSERT_EQ(Simulate({}), 0);
    const ResultData points = Results(Cmt("calcpnt.his"));
    ASSERT_EQ(points.times.size(), 4u);
    // The restart header gives the run's end time and the point ids in network order.
    EXPECT_EQ(ReadFile(Cmt("endstate.rdf")),
              "VLDDEMO RESTART 1\r\nTIME 2010/06/01;03:00:00\r\nPOINTS 3\r\nN1\r\nN2\r\nN3\r\n");
    // endstate.rda holds the three levels as whitespace-separated numbers in the .rdf order; each
    // must match the last step within 1e-5.
    std::istringstream levels(ReadFile(Cmt("endstate.rda")));
    for (int point = 1; point <= 3; ++point) {
        float level = 0;
        levels >> level;
        EXPECT_NEAR(level, points.values.at(point, 1, 4), 1e-5f);
    }
    // Map k belongs to step k, the first at the run's start.
    for (int map = 1; map <= 4; ++map) {
        // depth000 plus one digit fits only maps 1 to 9, which covers these four.
        const std::string name = Cmt("depth000" + std::to_string(map) + ".asc");
        ASSERT_TRUE(fs::exists(name)) << name;
        std::istringstream grid(ReadFile(name));
        std::string word;
        // The first twelve whitespace-separated words are skipped as the grid's header.
        for (int header = 0; header < 12; ++header) {
            grid >> word;
        }
        // The first row lies farthest from the river: its ground rises from 1.4 m to 2.6 m.
        float first = 0, last = 0;
        // Reads the first and sixth values of the first row, its two ends, and skips the four
        // between them.
        grid >> first >> word >> word >> word >> word >> last;
        // Depth is N2's level minus the ground, and 0 where the ground is higher: a level of 2.0
        // gives 0.6 at the 1.4 end and 0 at the 2.6 end.
        const float level = points.values.at(2, 1, map);
        EXPECT_NEAR(first, std::max(0.0f, level - 1.4f), 1e-3f) << name;
        EXPECT_NEAR(last, std::max(0.0f, level - 2.6f), 1e-3f) << name;
    }
    EXPECT_FALSE(fs::exists(Cmt("depth0005.asc")));
}

TEST_F(DemoSimulatorTest, SwitchesMakeItFail) {
    // --crash ends with -1 (not a normal exit) and leaves nothing. --return-code and --message go
    // into the return file while the exit stays 0. --exit-code sets only the exit status.
    // --skip-work reports 0 and writes no results.
    struct Case {
        std::vector<std::string> switches;
        int exitStatus;
        std::string returnFile;  // empty: none
        bool results;
    } cases[] = {
        {{"--crash"}, -1, "", false},
        {{"--return-code", "910"}, 0, "910\r\n", true},
        {{"--return-code", "102", "--message", "Large balance error in reach R1"},
         0,
         "102 Large balance error in reach R1\r\n",
         true},
        {{"--delay-ms", "50", "--exit-code", "7"}, 7, "0\r\n", true},
        {{"--skip-work"}, 0, "0\r\n", false},
    };
    // Both files are removed before each case, so a leftover from an earlier case cannot pass the
    // checks.
    for (const Case& c : cases) {
        // The first switch names the case in any failure message.
        SCOPED_TRACE(c.switches.front());
        fs::remove(Cmt("simulate.rtn"));
        fs::remove(Cmt("calcpnt.his"));
        EXPECT_EQ(Simulate(c.switches), c.exitStatus);
        // A missing return file reads as "", which matches the crash case's empty returnFile.
        EXPECT_EQ(fs::exists(Cmt("simulate.rtn")) ? ReadFile(Cmt("simulate.rtn")) : "", c.returnFile);
        EXPECT_EQ(fs::exists(Cmt("calcpnt.his")), c.results);
    }
}

// Three jobs share runs.txt as a call count, and --on-call 2 must confine --crash to the second
// job.
TEST_F(DemoSimulatorTest, CrashesOnTheChosenJobOnly) {
    std::vector<int> statuses;
    std::vector<bool> returnFiles;
    for (int job = 1; job <= 3; ++job) {
        // Removed before each job, so returnFiles shows only what that job wrote.
        fs::remove(Cmt("simulate.rtn"));
        statuses.push_back(Simulate({"--count-file", "runs.txt", "--on-call", "2", "--crash"}));
        returnFiles.push_back(fs::exists(Cmt("simulate.rtn")));
    }
    EXPECT_EQ(statuses, (std::vector<int>{0, -1, 0}));
    EXPECT_EQ(returnFiles, (std::vector<bool>{true, false, true}));
}

TEST_F(DemoSimulatorTest, BrokenInputsGiveAReturnCodeNotACrash) {
    // The explicit length keeps the bytes after the embedded null, which the pointer-only
    // constructor would drop.
    const std::string junk("\0\xff'TBLE\n\"FLBO id 'N1' ty 1 q_ dt 1\nTBLE\n'9999/99/99;99:99:99' x <\n", 60);
    // Broken boundary, lateral and rainfall inputs must still end with exit status 0 and return
    // code 0.
    for (const char* name : {"boundary.dat", "lateral.dat"}) {
        WriteFile(Work(name), junk);
    }
    WriteFile(Cmt("storm.bui"), " 1 99999999999 'a' 1 0 2009 1 1 0 0 0 999999999 0 0 0\n");
    EXPECT_EQ(Simulate({}), 0);
    EXPECT_EQ(ReadFile(Cmt("simulate.rtn")), "0\r\n");

    // A broken network is reported through the return file as code 2, with exit status 0; only the
    // first 22 characters are compared.
    WriteFile(Work("network.tp"), junk);
    EXPECT_EQ(Simulate({}), 0);
    EXPECT_EQ(ReadFile(Cmt("simulate.rtn")).substr(0, 22), "2 Model input error: N");
}

// The demo project, its work directories prepared as a run prepares them: the case's files copied into
// "work" and a case description in "cmtwork" that points there.
TEST(DemoSimulatorOnDemoTest, SimulatesTheDemoCase) {
    // The example project is copied into a temporary directory, so the run writes nothing into the
    // source tree.
    test::TempDir dir;
    const fs::path project = dir.path() / "DEMO.lit";
    fs::copy(fs::path(VLDBATCH_SOURCE_DIR) / "examples/demo/DEMO.lit", project, fs::copy_options::recursive);
    std::string description;
    std::istringstream lines(ReadFile((project / "1/casedesc.cmt").string()));
    for (std::string line; std::getline(lines, line);) {
        // The case folder and the output placeholder both become "..\\work\\"; only the first
        // occurrence of each on a line is replaced.
        for (const std::string folder : {"..\\1\\", "..\\#\\"}) {  // case files; output placeholders
            if (const std::size_t path = line.find(folder); path != std::string::npos) {
                line.replace(path, folder.size(), "..\\work\\");
            }
        }
        // Drops the "\r" that getline leaves on CRLF lines and adds one "\r\n", so CRLF and LF
        // sources give the same description. If the line is empty or only "\r", npos + 1 wraps to
        // 0 and the line stays empty.
        description += line.substr(0, line.find_last_not_of("\r") + 1) + "\r\n";
    }
    // With default options copy_file throws if a target already exists in work.
    for (const auto& entry : fs::directory_iterator(project / "1")) {
        fs::copy_file(entry.path(), project / "work" / entry.path().filename());
    }
    WriteFile((project / "cmtwork/casedesc.cmt").string(), description);

    ASSERT_EQ(test::RunProgram(kSimulator, {"--return-file", "simulate.rtn"}, (project / "cmtwork").string()),
              0);
    EXPECT_EQ(ReadFile((project / "cmtwork/simulate.rtn").string()), "0\r\n");
    const std::string topology = (project / "1/network.tp").string();
    // Each history must list its locations exactly as the case's network.tp declares them: nodes
    // for the points, branches for the reaches.
    for (const auto& [file, keyword] :
         {std::pair{"calcpnt.his", "NODE"}, std::pair{"reachseg.his", "BRCH"}}) {
        const std::string path = (project / "work" / file).string();
        ResultFileObject results;
        std::vector<std::string> locations;
        results.Open(path, path);
        EXPECT_EQ(results.GetLocations(path, {}, locations), 0) << file;
        EXPECT_EQ(locations, EntityFile::ReadEntityIds(topology, keyword)) << file;
    }
}

}  // namespace
}  // namespace vld

namespace vld {
namespace {

// The same case with evaporation and water-quality boundaries: salinity enters with the inflow at N1,
// the held level at N3 brings none.
class DemoSimulatorMeteoTest : public DemoSimulatorTest {
  protected:
    // The base constructor has already written the six-line protocol and description. This one
    // reads them back and appends, so the new lines are 7 and 8 and pair with the two added
    // description lines.
    DemoSimulatorMeteoTest() {
        WriteFile(dir.file("descprot.cmt"),
                  ReadFile(dir.file("descprot.cmt")) + "7 EVAPOR.#\r\n8 WQBOUND.#\r\n");
        WriteFile(Cmt("casedesc.cmt"),
                  ReadFile(Cmt("casedesc.cmt")) + "I evap.evp\r\nI ..\\work\\Boundwq.dat\r\n");
        // N1 gets 8 and 10 in the order of the DATA line, so salinity 10 enters with the inflow,
        // the value expected at N1.
        WriteFile(Work("Boundwq.dat"),
                  "ITEM\r\nUSEFOR 'N1' 'N1'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity'\r\n"
                  "USEFOR 'Temperature'\r\nDATA 'Temperature' 'Salinity'\r\n'2009/01/01-00:00:00' 8 10\r\n");
    }
    // The text is inserted as the file shows it, so "90" means 90 per day at the station Dry.
    void Evaporation(const std::string& millimetresPerDay) {
        WriteFile(Cmt("evap.evp"),
                  "* Station name(s):          Dry\r\n 2009          1             1            " +
                      millimetresPerDay + "\r\n");
    }
};

TEST_F(DemoSimulatorMeteoTest, EvaporationLowersTheLevelsAndSalinityFollowsTheInflow) {
    // 0 gives the wet reference; 90 must lower N2's final level.
    Evaporation("0");
    ASSERT_EQ(Simulate({}), 0);
    const ResultData wet = Results(Cmt("calcpnt.his"));
    Evaporation("90");
    ASSERT_EQ(Simulate({}), 0);
    const ResultData dry = Results(Cmt("calcpnt.his"));
    EXPECT_LT(dry.values.at(2, 1, 25), wet.values.at(2, 1, 25));

    // The water-quality boundary adds Salinity as parameter 3.
    EXPECT_EQ(dry.parameters, (std::vector<std::string>{"Water level", "Discharge", "Salinity"}));
    EXPECT_FLOAT_EQ(dry.values.at(1, 3, 25), 10.0f) << "the inflow's own";
    // N2 mixes the salty inflow with the fresh lateral and rain, so its salinity must lie between
    // 1 and 10.
    EXPECT_GT(dry.values.at(2, 3, 25), 1.0f);
    EXPECT_LT(dry.values.at(2, 3, 25), 10.0f) << "the lateral and the rain bring none";
    EXPECT_FLOAT_EQ(dry.values.at(3, 3, 25), 0.0f) << "a held level without a table brings none";

    // The input log is written to cmtwork and to work, beside the described results, and the two
    // copies must match.
    const std::string log = ReadFile(Cmt("inputlog.txt"));
    EXPECT_EQ(ReadFile(Work("inputlog.txt")), log) << "beside the described results, kept with the job";
    // Mean and Total are the 50 / 24 and 50 from the fixture's rainfall loop; First lies one hour
    // after the event's start.
    EXPECT_NE(
        log.find("[EVENT.#]\r\nFile=storm.bui\r\nStations=Station 1\r\nValues=24\r\n"
                 "First=2009-01-01 01:00:00\r\nLast=2009-01-02 00:00:00\r\nMean=2.0833\r\nTotal=50.0000\r\n"),
        std::string::npos)
        << log;
    EXPECT_NE(
        log.find("[EVAPOR.#]\r\nFile=evap.evp\r\nStations=Dry\r\nValues=1\r\nFirst=2009-01-01 00:00:00\r\n"),
        std::string::npos)
        << log;
    // The file is logged by the path the description gives, with its backslashes turned into
    // forward slashes.
    EXPECT_NE(log.find("[Boundwq.dat]\r\nFile=../work/Boundwq.dat\r\nItems=N1 Temperature Salinity\r\n"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace vld
