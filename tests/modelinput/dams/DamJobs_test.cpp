// Dams through the jobs of a run: the dispatch row, the job's held files shared by its dams, the network
// save after the files are written, and each job starting from the network as prepared for the run.
#include <gtest/gtest.h>

#include "modelinput/JobInputUpdate.h"
#include "modelinput/JobNetwork.h"
#include "modelinput/dams/NetworkBaseline.h"
#include "modelinput/dams/NetworkEditFixture.h"
#include "pi/PiTestFiles.h"
#include "pi/RainEventFile.h"

namespace vld::test {
namespace {

// Remembers what network.obi held when the map tool was asked to save the network.
class RecordingNetwork : public JobNetwork {
  public:
    RecordingNetwork(std::string obiFile, std::vector<std::string>& saved)
        : obiFile_(std::move(obiFile)), saved_(saved) {}
    bool UpdateNetworkNtw(bool, std::string&) override {
        saved_.push_back(ReadFile(obiFile_));
        return true;
    }

  private:
    std::string obiFile_;
    std::vector<std::string>& saved_;
};

class DamJobsTest : public NetworkEditFixture {
  protected:
    DamJobsTest() {
        WriteFile(Current("dam.xml"),
                  PiDocument(PiSeries("R1_1", "H.dam", PiEvent("2009-01-01", "00:00:00", "2"))));
        settings.KeptNetwork = &kept;
        settings.CreateNetwork = [this](Reporter&, const std::string& workDir) {
            return std::make_unique<RecordingNetwork>(JoinPath(workDir, "network.obi"), saves);
        };
        // Two dam parameters; class 1 names no file (no dam), class 2 a dam on R1_1.
        for (int set = 1; set <= 2; ++set) {
            ParameterSet parameters;
            parameters.Description = "dams " + std::to_string(set);
            parameters.NumberOfClasses = 2;
            parameters.SubParameters.push_back(
                {{ClassEntry{"none.xml", false, {}}, ClassEntry{"dam.xml", false, {}}},
                 enmSubParType::_1d_flow_dam,
                 "dam",
                 ""});
            batch.Parameters.push_back(parameters);
        }
    }

    bool RunJob(int damClassOne, int damClassTwo) {
        batch.NumberOfJobs = 1;
        batch.JobClassIndex.Recreate(1, 2);
        batch.JobClassIndex(1, 1) = damClassOne;
        batch.JobClassIndex(1, 2) = damClassTwo;
        RainEventData rain;
        return UpdateDataFilesForCurrentJob(messages, settings, batch, 1, rain);
    }

    NetworkBaseline kept;
    std::vector<std::string> saves;
};

TEST_F(DamJobsTest, EachJobAddsItsOwnDamsToTheNetworkOfTheRun) {
    const std::string first = "OBID id '20240305070809_R1_1' ci 'VLD_WEIR' obid\r\n";
    const std::string second = "OBID id '1' ci 'VLD_WEIR' obid\r\n";

    // Two dams in one job, in the same second on the same segment: the second sees the first's id.
    ASSERT_TRUE(RunJob(2, 2));
    EXPECT_EQ(saves, std::vector<std::string>{kObi + first + second});
    EXPECT_NE(ReadFile(Work("settings.dat")).find("UseParsenUpdateMode=0"), std::string::npos);

    // A job without dams finds the run's network again and saves none.
    ASSERT_TRUE(RunJob(1, 1));
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_EQ(ReadFile(Work("network.obi")), kObi);
    EXPECT_EQ(ReadFile(Work("network.st")), kNetworkSt);
    EXPECT_EQ(ReadFile(Work("control.def")), kControlDef);

    // A later job's dam is the only one in its network.
    ASSERT_TRUE(RunJob(1, 2));
    EXPECT_EQ(saves.back(), kObi + first);
}

TEST_F(DamJobsTest, TheMapToolsNetworkOfAnEarlierJobIsRemoved) {
    ASSERT_TRUE(RunJob(1, 1));  // keeps the network as prepared: without network.ntw
    WriteFile(Work("network.ntw"), "the network of a job with a dam");
    WriteFile(Work("network.obi"), kObi + "OBID id 'X' ci 'VLD_WEIR' obid\r\n");
    ASSERT_TRUE(RunJob(1, 1));
    EXPECT_FALSE(std::filesystem::exists(Work("network.ntw")));
    EXPECT_EQ(ReadFile(Work("network.obi")), kObi);
}

TEST(NetworkBaselineNeeded, OnlyBatchesWithDamsOrDambreaks) {
    BatchDefinition batch;
    EXPECT_FALSE(NetworkBaseline::Needed(batch));
    for (const enmSubParType type :
         {enmSubParType::_1d_flow_dam, enmSubParType::_1d_flow_dambreak_hc_boundary,
          enmSubParType::_1d_flow_dambreak_connectionnode}) {
        ParameterSet set;
        set.SubParameters.push_back({{}, type, "", ""});
        batch.Parameters = {set};
        EXPECT_TRUE(NetworkBaseline::Needed(batch));
        batch.Parameters[0].Deleted = true;
        EXPECT_FALSE(NetworkBaseline::Needed(batch));
    }
    ParameterSet boundary;
    boundary.SubParameters.push_back({{}, enmSubParType::flow_hc_boundary, "", ""});
    batch.Parameters = {boundary};
    EXPECT_FALSE(NetworkBaseline::Needed(batch));
}

}  // namespace
}  // namespace vld::test
