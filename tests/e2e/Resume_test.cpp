// An interrupted run taken up again with --resume: the jobs it finished are not run again, their values
// come from their records, and the saved files equal those of a run that was never interrupted.
#include <gtest/gtest.h>

#include <csignal>
#include <map>

#include "e2e/DemoRun.h"

namespace vld {
namespace {

using namespace std::chrono_literals;
using test::DemoRun;
using test::ReadFile;
using test::SavedFiles;

// The stand-in's count of its starts, as it leaves it in its count file.
std::string Counted(int runs) {
    return std::to_string(runs) + "\r\n";
}

class ResumeEndToEnd : public ::testing::Test {
  protected:
    // Runs the demo until the simulation of job 4 has started, then ends the run with SIGTERM.
    void Interrupt() {
        const std::string simulateCall = demo.Setting("SimulateCall");
        demo.SimulatorSwitches("--count-file runs.txt --on-call 4 --delay-ms 600000");
        const int id = test::StartProgram(VLDBATCH_EXE, {"vldbatch.ini", "/batch", "demo.xml"},
                                          demo.dir.path().string());
        ASSERT_GT(id, 0);
        const bool started = test::Eventually([&] { return Runs() == Counted(4); });
        kill(id, SIGTERM);
        EXPECT_EQ(test::WaitForProgram(id, 60s), 1);
        ASSERT_TRUE(started);
        demo.SetSetting("SimulateCall", simulateCall + " --count-file runs.txt");
    }
    std::string Runs() const { return ReadFile(demo.Path("DEMO.lit/cmtwork/runs.txt")); }

    DemoRun demo;
};

TEST_F(ResumeEndToEnd, FinishedJobsAreNotRunAgainAndTheSavedFilesEqualAnUninterruptedRun) {
    DemoRun uninterrupted;
    ASSERT_EQ(uninterrupted.Run(), 0);
    Interrupt();
    EXPECT_TRUE(demo.Exists("results/Job00003.done"));
    EXPECT_FALSE(demo.Exists("results/Job00004.done"));

    EXPECT_EQ(demo.Run("demo.xml", {"--resume"}), 0);
    EXPECT_EQ(Runs(), Counted(7));  // jobs 4, 5 and 6 ran; 1, 2 and 3 did not run again
    for (int job = 1; job <= 6; ++job) {
        EXPECT_EQ(demo.HasLine("3 Job nr. " + std::to_string(job) +
                               " was finished by an earlier run: its values are taken from its record"),
                  job <= 3)
            << job;
    }
    const std::map<std::string, std::string> saved = SavedFiles(demo);
    const std::map<std::string, std::string> expected = SavedFiles(uninterrupted);
    ASSERT_EQ(saved.size(), expected.size());
    for (const auto& [name, content] : expected) {
        EXPECT_TRUE(saved.contains(name) && saved.at(name) == content) << name;
    }
}

// A run without --resume starts over, whatever records an earlier run left.
TEST_F(ResumeEndToEnd, RunWithoutResumeRunsEveryJob) {
    Interrupt();
    EXPECT_EQ(demo.Run(), 0);
    EXPECT_EQ(Runs(), Counted(10));
}

TEST_F(ResumeEndToEnd, ChangedBatchFileIsNotResumed) {
    Interrupt();
    const std::string batch = ReadFile(demo.Path("demo.xml"));
    test::WriteFile(demo.Path("demo.xml"), batch + "<!-- changed -->\n");
    EXPECT_EQ(demo.Run("demo.xml", {"--resume"}), 1);
    EXPECT_EQ(Runs(), Counted(4));  // nothing ran
    EXPECT_TRUE(demo.HasLine("1 Cannot resume: job 1 was recorded with another batch file than " +
                             demo.Path("demo.xml") +
                             ", which has changed since. Run it without --resume to start over."));
    // The batch file as it was resumes.
    test::WriteFile(demo.Path("demo.xml"), batch);
    EXPECT_EQ(demo.Run("demo.xml", {"--resume"}), 0);
    EXPECT_EQ(Runs(), Counted(7));
}

}  // namespace
}  // namespace vld
