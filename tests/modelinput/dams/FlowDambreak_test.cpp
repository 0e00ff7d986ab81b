// Dambreaks written into a job's network files: whole files for one dambreak with a fixed clock, the 2D
// grid's say over the new node, the bed level, the series, the ids and the refusals of bad input.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "modelinput/JobNetwork.h"
#include "modelinput/dams/FlowDambreakConstruction.h"
#include "modelinput/dams/NetworkEditFixture.h"
#include "pi/PiTestFiles.h"
#include "results/ResultFileObject.h"

namespace vld {
namespace {

// Reach R1 runs east (direction 90) from N1 past grid point G1 at 400 to N2; the files hold one entity
// of each keyword a dambreak writes, so the new ones are seen to be appended.
const std::map<std::string, std::string> kDambreakFiles = {
    {"network.obi",
     "OBID id 'N1' ci 'VLD_BOUNDARY' obid\r\nOBID id 'G1' ci 'VLD_CHANNEL_GRIDPOINT' obid\r\n"
     "OBID id 'N2' ci 'VLD_CONNECTIONNODE' obid\r\n"},
    {"network.tp",
     "NODE id 'N1' nm 'Up' px 0 py 0 node\r\nNODE id 'N2' nm 'Down' px 1000 py 0 node\r\n"
     "BRCH id 'R1' nm 'River' bn 'N1' en 'N2' al 1000 brch\r\n"},
    {"network.cn", "FLBO id 'N1' ci 'N1' flbo\r\n"},
    {"network.cp", "BRCH id 'R1' cp 1 ct bc\r\nTBLE\r\n100 0 <\r\n750 90 <\r\ntble brch\r\n"},
    {"network.cr", "CRSN id 'P1' nm 'River' ci 'R1' lc 500 crsn\r\n"},
    {"profile.dat", "CRSN id 'P1' di 'PD1' rl -3 crsn\r\n"},
    {"profile.def", "CRDS id 'PD1' nm 'River' ty 1 bl -3 bw 20 bs 1 aw 30 sw 0 gl 0 gu 0 crds\r\n"},
    {"boundary.dat", "FLBO id 'N1' st 0 ty 0 h_ wd 0 1.5 0 flbo\r\n"},
};

// Hourly from 2024-03-05 00:00, missing value -999.
std::string Series(const std::string& location, const std::string& parameter,
                   const std::vector<std::string>& values, const std::string& start = "00:00:00") {
    // Builds the events of one PI series for the fixture's dambreak file.
    std::string events;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The hour is the start's hour plus i, padded to two digits, and the minutes and seconds
        // of start are kept. With start "00:00:00" and i = 3, the event is at "03:00:00".
        const std::string hour = std::to_string(std::stoi(start.substr(0, 2)) + static_cast<int>(i));
        events +=
            test::PiEvent("2024-03-05", (hour.size() == 1 ? "0" : "") + hour + start.substr(2), values[i]);
    }
    // The header gives an hourly step (3600 seconds), the given start, and an end at 23:00 that
    // day.
    return test::PiSeries(location, parameter, events, R"(unit="second" multiplier="3600")",
                          R"(date="2024-03-05" time=")" + start + R"(")",
                          R"(date="2024-03-05" time="23:00:00")");
}

// Answers each look-up with a prepared cell and remembers where it was asked.
class FakeGrid : public JobNetwork {
  public:
    bool UpdateNetworkNtw(bool, std::string&) override { return true; }
    // Each call is recorded in asked. With fails set, the call reports "grid unreadable" and
    // returns false.
    bool CellAt(const std::string& gridId, double x, double y, GridCell& found,
                std::string& message) override {
        asked.push_back({gridId, x, y});
        found = cell;
        message = fails ? "grid unreadable" : "";
        return !fails;
    }
    struct Question {
        std::string gridId;
        double x, y;
    };
    std::vector<Question> asked;
    // The cell every look-up returns. A test sets it before Write.
    GridCell cell;
    bool fails = false;
};

class FlowDambreakTest : public test::NetworkEditFixture {
  protected:
    // Each test starts from kDambreakFiles in the work directory. Cell look-ups of the update go
    // to grid.
    FlowDambreakTest() {
        for (const auto& [name, content] : kDambreakFiles) {
            test::WriteFile(Work(name), content);
        }
        update.network = &grid;
    }

    std::string Pi(const std::string& series) {
        // Rewrites dambreak.xml on each call, so a later Write replaces the earlier series.
        const std::string path = dir.file("dambreak.xml");
        test::WriteFile(path, test::PiDocument(series));
        return path;
    }

    bool Write(const std::string& series) {
        const bool written = WriteFlowDambreakConstruction(update, Pi(series));
        // Flush runs before the result is returned, and tests read the files only after Write.
        Flush();
        return written;
    }

    std::string Read(const std::string& name) const { return test::ReadFile(Work(name)); }

    FakeGrid grid;
};

// A breach at G1 that opens at 02:00 and breaks to side 1.
const std::string kActivation = Series("G1", "Breach", {"0", "0", "1", "1"});

TEST_F(FlowDambreakTest, ADambreakOutsideGridsWritesEveryFileOfTheBreach) {
    ASSERT_TRUE(Write(kActivation));
    EXPECT_TRUE(update.networkChanged);

    // Each new id joins the fixed clock's time to the kind of object and the node.
    const std::string node = "20240305070809_DambreakBoundary_at_G1";
    const std::string cross = "20240305070809_DambreakCross_at_G1";
    const std::string weir = "20240305070809_Dambreak_at_G1";
    // Direction 90 at 400 turned by 90 points south; 100 m away, with the model's pi of 3.1415.
    const std::string x = "400.009265358966";
    const std::string y = "-99.9999995707656";
    // G1 is retyped as a linkage node. The new boundary node, cross section and weir are appended
    // in that order.
    EXPECT_EQ(Read("network.obi"),
              "OBID id 'N1' ci 'VLD_BOUNDARY' obid\r\nOBID id 'G1' ci 'VLD_CHANNELLINKAGENODE' obid\r\n"
              "OBID id 'N2' ci 'VLD_CONNECTIONNODE' obid\r\n"
              "OBID id '" +
                  node +
                  "' ci 'VLD_BOUNDARY' obid\r\n"
                  "OBID id '" +
                  cross +
                  "' ci 'VLD_PROFILE' obid\r\n"
                  "OBID id '" +
                  weir + "' ci 'VLD_WEIR' obid\r\n");
    // G1 gets a linkage node at lc 400 on R1. The new 100 m reach runs from G1 to the new node.
    EXPECT_EQ(Read("network.tp"), kDambreakFiles.at("network.tp") +
                                      "NDLK id 'G1' nm '' px 400 py 0 ci 'R1' lc 400 ndlk\r\n"
                                      "NODE id '" +
                                      node + "' nm '' px " + x + "  py " + y +
                                      " node\r\n"
                                      "BRCH id 'Reach_Dambreak_G1' nm '' bn 'G1' en '" +
                                      node + "' al 100 brch\r\n");
    EXPECT_EQ(Read("network.cn"),
              kDambreakFiles.at("network.cn") + "FLBO id '" + node + "' ci '" + node + "' flbo\r\n");
    // The new reach's direction is 180, at half its length.
    EXPECT_EQ(Read("network.cp"),
              kDambreakFiles.at("network.cp") +
                  "BRCH id 'Reach_Dambreak_G1' cp 1 ct bc\r\nTBLE\r\n50 180 <\r\ntble brch\r\n");
    EXPECT_EQ(Read("network.cr"),
              kDambreakFiles.at("network.cr") + "CRSN id '" + cross +
                  "' nm 'Cross section at dambreak reach' ci 'Reach_Dambreak_G1' lc 50 crsn\r\n");
    // No calcdim.his is written here, so the bed level is the default of -100, and the prompt
    // reports it.
    EXPECT_EQ(Read("profile.dat"), kDambreakFiles.at("profile.dat") + "CRSN id '" + cross + "' di '" + cross +
                                       "' rl -100 crsn\r\n");
    // Without a grid cell the profile has the default width: bw 75 and aw 100.
    EXPECT_EQ(Read("profile.def"), kDambreakFiles.at("profile.def") + "CRDS id '" + cross +
                                       "' nm 'Profile at Dambreak node " + cross +
                                       "' ty 1 bl 0 bw 75 bs 1 aw 100 sw 0 gl 0 gu 0 crds\r\n");
    // The weir sits at a third of the 100 m reach.
    EXPECT_EQ(Read("network.st"), test::kNetworkSt + "STRU id '" + weir +
                                      "' nm 'Temporary Dambreak object at reachseg " + weir +
                                      "'  ci 'Reach_Dambreak_G1' lc 33.3333333333333 stru\r\n");
    EXPECT_EQ(Read("struct.dat"), test::kStructDat + "STRU id '" + weir + "' nm 'Temporary Dambreak object " +
                                      weir + "'  dd '" + weir + "' ca 1 cj '" + weir + "' stru\r\n");
    EXPECT_EQ(Read("struct.def"), test::kStructDef + "STDS id '" + weir + "' nm 'Temporary Dambreak object " +
                                      weir + "'  ty 6 cl -100 cw 100 ce 1 sc 1 rt 0  stds\r\n");
    // Closed at 999999 for the two hours before the breach, then the bed level.
    const std::string table =
        "'2024/03/05;00:00:00' 999999 <\r\n'2024/03/05;01:00:00' 999999 <\r\n"
        "'2024/03/05;02:00:00' -100 <\r\n'2024/03/05;03:00:00' -100 <\r\n";
    EXPECT_EQ(Read("control.def"),
              test::kControlDef + "CNTL id '" + weir + "' nm 'Time controller at dambreak " + weir +
                  "' ct 0 ac 1 ca 0 cf 1 mc 0 bl 1 ti tv\r\nTBLE\r\n" + table + "tble cntl\r\n");
    // Outside a grid the new node is a boundary with level -9999.
    EXPECT_EQ(Read("boundary.dat"),
              kDambreakFiles.at("boundary.dat") + "FLBO id '" + node + "' ty 0 h_ wd 0 -9999 0 flbo\r\n");
    // The same table is also written to tmpflowdambreak.prn in the current directory.
    EXPECT_EQ(test::ReadFile(Current("tmpflowdambreak.prn")), table);
    // No network.d12 exists, so the grid is never asked.
    EXPECT_TRUE(grid.asked.empty());
    EXPECT_EQ(sink.Prompts(), (std::vector<std::string>{"Default bed level used for dambreak at node  G1",
                                                        "Dambreak created at node " + weir + "\r\n"}));
}

TEST_F(FlowDambreakTest, TheNodesGridDecidesBetweenConnectionAndBoundaryAndGivesTheCellSize) {
    struct Case {
        const char* name;
        const char* d12;
        GridCell cell;
        bool asks;
        bool connection;
        const char* crossSection;  // of profile.def: bw and aw
    };
    // Domain D2_1, 50 m cells, whose point is G1. The other domain's point is N2 instead.
    const std::string g1 =
        "DOMN id 'D2_1' nm 'land' dx 50 fnm 'grid.asc'\r\nPT12 id 'G1' ci 'G1' pt12\r\ndomn\r\n";
    const std::string other =
        "DOMN id 'D2_1' nm 'land' dx 50 fnm 'grid.asc'\r\nPT12 id 'N2' ci 'N2' pt12\r\ndomn\r\n";
    // Only a cell with a value and no no-data flag makes the node a connection. The profile then
    // takes the cell size: aw 50 and bw 37.5, against 100 and 75 otherwise.
    const Case cases[] = {
        {"active cell", g1.c_str(), {3, 9, 1.5f, false}, true, true, "bw 37.5 bs 1 aw 50"},
        {"no-data cell", g1.c_str(), {3, 9, -9999.0f, true}, true, false, "bw 75 bs 1 aw 100"},
        {"outside the grid", g1.c_str(), {0, 9, std::nullopt, false}, true, false, "bw 75 bs 1 aw 100"},
        {"node in no grid", other.c_str(), {}, false, false, "bw 75 bs 1 aw 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the network files before each case, since the last case changed them.
        for (const auto& [name, content] : kDambreakFiles) {
            test::WriteFile(Work(name), content);
        }
        test::WriteFile(Work("network.d12"), c.d12);
        // A fresh grid, so asked holds only this case's look-up.
        grid = FakeGrid{};
        grid.cell = c.cell;
        ASSERT_TRUE(Write(kActivation));
        ASSERT_EQ(grid.asked.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            // Two cells of 50 m away from G1 at (400, 0), to the south.
            EXPECT_EQ(grid.asked[0].gridId, "D2_1");
            EXPECT_NEAR(grid.asked[0].x, 400, 0.01);
            EXPECT_NEAR(grid.asked[0].y, -100, 0.01);
        }
        const std::string type = c.connection ? "VLD_CHANNELCONNECTION" : "VLD_BOUNDARY";
        EXPECT_NE(Read("network.obi").find("_DambreakBoundary_at_G1' ci '" + type + "'"), std::string::npos);
        // Only a boundary node writes a -9999 level and an entry in network.cn.
        EXPECT_EQ(Read("boundary.dat").find("-9999") != std::string::npos, !c.connection);
        EXPECT_EQ(Read("network.cn").find("DambreakBoundary") != std::string::npos, !c.connection);
        EXPECT_NE(Read("profile.def").find(c.crossSection), std::string::npos);
        // tmpgrid.$$$ holds the domain text without its leading "DOMN " (5 characters) and its
        // trailing "\r\ndomn\r\n" (8 characters), hence the size - 13.
        EXPECT_EQ(test::ReadFile(Current("tmpgrid.$$$")),
                  std::string(c.d12).substr(5, std::string(c.d12).size() - 13));
    }
}

TEST_F(FlowDambreakTest, TheBedLevelComesFromCalcdimWhereItHoldsTheNode) {
    // The first location G1 takes -4.5 as its first parameter's value at the only time.
    ResultData data({"G1", "N2"}, {"Well bottom level", "Surface level"}, {MakeTimestamp({2024, 1, 1})});
    data.values.at(1, 1, 1) = -4.5f;  // N2's is missing
    ResultFileObject results;
    ASSERT_EQ(results.PutData(Case("calcdim.his"), data, {"calcdim", "", ""}), 0);
    ASSERT_TRUE(Write(kActivation));
    // The calcdim level replaces -100 in the profile, in the crest table after the breach, and in
    // the weir's crest.
    EXPECT_NE(Read("profile.dat").find("rl -4.5 crsn"), std::string::npos);
    EXPECT_NE(Read("control.def").find("'2024/03/05;02:00:00' -4.5 <"), std::string::npos);
    EXPECT_NE(Read("struct.def").find("cl -4.5 cw 100"), std::string::npos);

    // A missing value keeps the default.
    ASSERT_TRUE(Write(Series("N2", "breach", {"0", "-1"})));
    EXPECT_NE(Read("profile.dat").find("_DambreakCross_at_N2' rl -100 crsn"), std::string::npos);
}

TEST_F(FlowDambreakTest, CrestAndWidthSeriesThatFitTheActivationShapeTheWeir) {
    // A width series is given, yet the weir width stays at 100.
    ASSERT_TRUE(Write(kActivation + Series("G1", "Kruinhoogte", {"3", "3", "1.5", "0.5"}) +
                      Series("G1", "discharge", {"1"}) + Series("G1", "Breedte", {"5", "5", "20", "40"})));
    // Three series of a node are used: the fourth, a width, is not looked at.
    EXPECT_EQ(sink.Prompts().front(),
              "Series for dambreak node G1 and parameter Id discharge is not recognised and used.");
    // The crest is the crest series' first value, 3.
    EXPECT_NE(Read("struct.def").find("ty 6 cl 3 cw 100 ce 1"), std::string::npos);
    // The active hours take the crest values, written as 1.5 and .5.
    EXPECT_NE(Read("control.def")
                  .find("'2024/03/05;01:00:00' 999999 <\r\n'2024/03/05;02:00:00' 1.5 <\r\n"
                        "'2024/03/05;03:00:00' .5 <"),
              std::string::npos);

    // At N2 the width series fits, so the width is 20, its value at the first active step. The
    // crest series has another length, so the crest is the default -100.
    ASSERT_TRUE(Write(Series("N2", "breach", {"0", "0", "1", "1"}) +
                      Series("N2", "width", {"5", "5", "20", "40"}) + Series("N2", "crest", {"3", "2"})));
    EXPECT_NE(Read("struct.def").find("_Dambreak_at_N2'  ty 6 cl -100 cw 20 ce 1"), std::string::npos);
}

TEST_F(FlowDambreakTest, NewIdsAreUniqueAgainstNetworkObiAndShortEnoughForTheMapTool) {
    ASSERT_TRUE(Write(kActivation));
    ASSERT_TRUE(Write(kActivation));
    // The second dambreak at G1 in the same second finds every timestamp id in use.
    const std::string obi = Read("network.obi");
    // The timestamp ids are taken, so the three new objects are numbered 1, 2 and 3 in the order
    // they are written.
    for (const char* id :
         {"OBID id '1' ci 'VLD_BOUNDARY'", "OBID id '2' ci 'VLD_PROFILE'", "OBID id '3' ci 'VLD_WEIR'"}) {
        EXPECT_NE(obi.find(id), std::string::npos) << id;
    }
    // The weir's name still carries the timestamp id, while its id is the number.
    EXPECT_NE(Read("network.st")
                  .find("STRU id '3' nm 'Temporary Dambreak object at reachseg "
                        "20240305070809_Dambreak_at_G1'"),
              std::string::npos);
}

TEST_F(FlowDambreakTest, BadInputIsRefusedWithItsMessageAndNoChange) {
    struct Case {
        const char* name;
        std::string file;  // rewritten in the work directory
        std::string content;
        std::string series;
        std::string message;
    };
    const std::string obi = Work("network.obi");
    // X9 is not in the network. The empty network.obi holds only a line break. The network.cp case
    // has no row for R1. The object case has no entry for G1. The both-sides case has breaks of
    // both signs.
    const Case cases[] = {
        {"absent node", "", "", Series("X9", "breach", {"1"}),
         "Node X9 is not part of the current network. Creation of dambreak cancelled."},
        {"empty network.obi", "network.obi", "\r\n", kActivation,
         obi + " empty, this means you are working with a too old veldo version."},
        {"network.cp without the reach", "network.cp",
         "BRCH id 'R2' cp 1 ct bc\r\nTBLE\r\n0 0 <\r\ntble brch\r\n", kActivation,
         "Could not get Reach info for reach R1, required for dambreak node G1"},
        {"node without object", "network.obi", "OBID id 'N1' ci 'VLD_BOUNDARY' obid\r\n", kActivation,
         "Could not get node objectId from file " + obi + ", required for dambreak node G1"},
        {"both sides", "", "", Series("G1", "breach", {"-1", "0", "2"}),
         "Active dambreaks found, breaking to both sides, this is not supported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores every file, then replaces only the one the case names.
        for (const auto& [name, content] : kDambreakFiles) {
            test::WriteFile(Work(name), content);
        }
        if (!c.file.empty()) {
            test::WriteFile(Work(c.file), c.content);
        }
        sink.boxes.clear();
        update.networkChanged = false;
        // Every refusal returns false and leaves networkChanged unset.
        EXPECT_FALSE(Write(c.series));
        EXPECT_FALSE(update.networkChanged);
        const std::vector<std::string> prompts = sink.Prompts();
        ASSERT_GE(prompts.size(), 2u);
        // The case's own message comes second to last, followed by the general failure.
        EXPECT_EQ(std::vector<std::string>(prompts.end() - 2, prompts.end()),
                  (std::vector<std::string>{c.message, "Creation of dambreak object(s) failed."}));
        // A refused dambreak leaves network.tp as it was.
        EXPECT_EQ(Read("network.tp"), kDambreakFiles.at("network.tp"));
    }
}

TEST_F(FlowDambreakTest, MissingFilesAndFilesWithoutBreachesChangeNothing) {
    // network.obi stays removed for the rest of this test.
    std::filesystem::remove(Work("network.obi"));
    EXPECT_FALSE(Write(kActivation));
    EXPECT_EQ(sink.Prompts().front(),
              Work("network.obi") + " not found, this means you are working with a too old veldo version.");

    sink.boxes.clear();
    test::WriteFile(dir.file("broken.xml"), "<TimeSeries><series><header>");
    EXPECT_FALSE(WriteFlowDambreakConstruction(update, dir.file("broken.xml")));
    // The reader's parse error comes first.
    ASSERT_EQ(sink.Prompts().size(), 2u);
    // The second prompt names the method and the broken file.
    EXPECT_NE(sink.Prompts()[1].find("while reading XML inputfile in clsFlowDambreak.InitDambreaks: " +
                                     dir.file("broken.xml")),
              std::string::npos);

    // No file, only zeros, or no activation among the node's series: success without a change.
    sink.boxes.clear();
    // A PI file that does not exist gives success with no prompt.
    EXPECT_TRUE(WriteFlowDambreakConstruction(update, dir.file("absent.xml")));
    // Only zeros and missing values mean there is no breach, so nothing is written.
    EXPECT_TRUE(Write(Series("G1", "breach", {"0", "-999"})));
    // Series of the node without an activation only give prompts.
    EXPECT_TRUE(Write(Series("G1", "crest", {"3"}) + Series("G1", "discharge", {"5"})));
    EXPECT_FALSE(update.networkChanged);
    // These writes succeed with network.obi still absent and without its not-found prompt. The
    // only prompts come from the last write.
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{
                  "Series for dambreak node G1 and parameter Id discharge is not recognised and used.",
                  "No activation series found for dambreak at node G1 although other series with "
                  "dambreak options have been detected!"}));
}

}  // namespace
}  // namespace vld
