// Runs the network edits of the demo in command-line mode: a job without edits, one with a temporary dam
// on the lower river and one with a dambreak at the junction. Only the jobs that change the network save
// it through the map tool, and each job starts from the network as it was prepared for the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "e2e/DemoRun.h"
#include "services/IniAccess.h"

namespace vld {
namespace {

class NetworkBatch : public ::testing::Test {
  protected:
    std::string JobFile(int job, const std::string& name) const {
        char folder[16];
        std::snprintf(folder, sizeof folder, "Job%05d", job);
        return demo.Path(std::string("results_network/") + folder + "/" + name);
    }
    std::string Read(int job, const std::string& name) const { return test::ReadFile(JobFile(job, name)); }
    std::string Diagnostics() const {
        return test::ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
    }
    // The map tool's calls, each as its switches and the names (not the folders) of the files given.
    std::vector<std::string> MapToolCalls() const {
        std::vector<std::string> calls;
        std::istringstream log(test::ReadFile(demo.Path("DEMO.lit/cmtwork/maptool.log")));
        for (std::string line; std::getline(log, line);) {
            std::istringstream words(line);
            std::string call;
            for (std::string word; words >> word;) {
                if (word.starts_with("--") || word == "maptool.rtn" || word == "maptool.log") {
                    continue;
                }
                word.erase(std::remove(word.begin(), word.end(), '"'), word.end());
                const std::size_t slash = word.find_last_of('/');
                call += (call.empty() ? "" : " ") +
                        (slash == std::string::npos || slash == 0 ? word : word.substr(slash + 1));
            }
            calls.push_back(call);
        }
        return calls;
    }
    // The highest level at the junction N2, just upstream of the dam.
    float HighestAtJunction(int job) const { return test::HighestLevel(JobFile(job, "calcpnt.his"), "N2"); }

    test::DemoRun demo;
};

TEST_F(NetworkBatch, OnlyTheDamJobCarriesTheDamAndSavesItsNetwork) {
    ASSERT_EQ(demo.Run("demo_network.xml"), 0) << Diagnostics();
    const std::string caseObi = test::ReadFile(demo.Path("DEMO.lit/1/network.obi"));

    // Job 2's stored folder holds the dam: a weir whose id is the run's time and the segment.
    const std::string obi = Read(2, "network.obi");
    ASSERT_EQ(obi.rfind(caseObi, 0), 0u) << obi;
    const std::string added = obi.substr(caseObi.size());
    EXPECT_TRUE(added.starts_with("OBID id '") && added.ends_with("_R2_1' ci 'VLD_WEIR' obid\r\n")) << added;
    EXPECT_NE(Read(2, "network.st").find("nm 'Temporary dam object at reachseg R2_1'  ci 'R2' lc 1250 stru"),
              std::string::npos);
    // The crest: the bed of reachdim.his ((-.5 + -.8) / 2) plus the dam's heights.
    EXPECT_NE(Read(2, "struct.def").find("ty 6 cl -.65 cw 30 ce 1 sc 1 rt 0  stds"), std::string::npos);
    EXPECT_NE(Read(2, "control.def").find("'2005/01/01;00:00:00' -.65 <\r\n'2005/01/01;06:00:00' 1.85 <"),
              std::string::npos);
    EXPECT_NE(Read(2, "network.ntw").find("OBID " + added.substr(9, added.find('\'', 9) - 9)),
              std::string::npos);
    EXPECT_EQ(IniAccess::ReadIniValue("FLOX Options", "UseParsenUpdateMode", "", JobFile(2, "settings.dat")),
              "0");
    EXPECT_GT(HighestAtJunction(2), HighestAtJunction(1) + 0.1f) << "the dam holds the water upstream";

    // Jobs 1 and 3 have no dam: job 3 starts from the network as prepared for the run.
    for (const int job : {1, 3}) {
        SCOPED_TRACE(job);
        EXPECT_EQ(Read(job, "network.st").find("Temporary dam object"), std::string::npos);
        EXPECT_EQ(Read(job, "network.obi").find("_R2_1'"), std::string::npos);
    }
    EXPECT_EQ(Read(1, "network.obi"), caseObi);
    EXPECT_FALSE(std::filesystem::exists(JobFile(1, "network.ntw")));
    EXPECT_EQ(IniAccess::ReadIniValue("FLOX Options", "UseParsenUpdateMode", "", JobFile(1, "settings.dat")),
              "-1");

    const std::vector<std::string> save = {
        "/version", "/open network.sob", "/open network.bbb", "/open floodplain.asc",
        "/startup cmtwork /ini wvnmerd.ini /open network.sob /open network.bbb "
        "/open floodplain.asc /save network.ntw"};
    // Jobs 2 and 3 change the network and save it; job 1 leaves the map tool alone.
    std::vector<std::string> twice = save;
    twice.insert(twice.end(), save.begin(), save.end());
    EXPECT_EQ(MapToolCalls(), twice);
}

TEST_F(NetworkBatch, TheDambreakJobBreaksTheDikeAtTheJunctionOntoTheFloodplain) {
    ASSERT_EQ(demo.Run("demo_network.xml"), 0) << Diagnostics();
    const auto holds = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };

    // The new node lies two cells of 100 m north of N2, on an active cell: a connection, not a boundary.
    const std::string objects = Read(3, "network.obi");
    EXPECT_TRUE(holds(objects, "_DambreakBoundary_at_N2' ci 'VLD_CHANNELCONNECTION'")) << objects;
    EXPECT_TRUE(holds(objects, "_DambreakCross_at_N2' ci 'VLD_PROFILE'"));
    EXPECT_TRUE(holds(objects, "_Dambreak_at_N2' ci 'VLD_WEIR'"));
    EXPECT_TRUE(holds(objects, "OBID id 'N2' ci 'VLD_CONNECTIONNODE'"));
    EXPECT_FALSE(holds(Read(3, "boundary.dat"), "_DambreakBoundary_at_N2"));
    EXPECT_TRUE(holds(Read(3, "network.st"), "  ci 'Reach_Dambreak_N2' lc 66.6666666666667 stru"));
    // The bed level of N2 from the case's calcdim.his; the breach from the file: its crest 0.5 m over
    // 30 m, closed for the first two hours.
    EXPECT_TRUE(holds(Read(3, "profile.dat"), "_DambreakCross_at_N2' rl -.5 crsn"));
    EXPECT_TRUE(holds(Read(3, "struct.def"), "'  ty 6 cl .5 cw 30 ce 1 sc 1 rt 0  stds"));
    EXPECT_TRUE(
        holds(Read(3, "control.def"), "'2005/01/01;01:00:00' 999999 <\r\n'2005/01/01;02:00:00' .5 <"));
    // The map tool saw the new reach and node when it built the network the simulation read.
    const std::string network = Read(3, "network.ntw");
    EXPECT_TRUE(holds(network, "BRCH Reach_Dambreak_N2")) << network;
    EXPECT_TRUE(holds(network, "_DambreakBoundary_at_N2"));
    EXPECT_TRUE(holds(Diagnostics(), "Dambreak created at node "));
    EXPECT_LT(HighestAtJunction(3), HighestAtJunction(1) - 0.1f)
        << "once the breach opens, the junction drains onto the floodplain";

    for (const int job : {1, 2}) {
        SCOPED_TRACE(job);
        EXPECT_FALSE(holds(Read(job, "network.obi"), "Dambreak"));
        EXPECT_FALSE(holds(Read(job, "network.st"), "Dambreak"));
    }
}

}  // namespace
}  // namespace vld
