// A simulation that hangs, with a time-out for each job: the built program ends it with what it started,
// the job fails with a line that says so, and no later job starts.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/DemoRun.h"

namespace vld {
namespace {

using test::DemoRun;
using test::ReadFile;

TEST(JobTimeoutEndToEnd, HangingSimulationIsEndedAndItsJobFails) {
    DemoRun demo;
    demo.SimulatorSwitches("--pid-file sim.pid --count-file runs.txt --on-call 2 --delay-ms 600000");
    EXPECT_EQ(demo.Run("demo.xml", {"--job-timeout", "2"}), 1);

    EXPECT_TRUE(demo.HasLine("1 Job 2 timed out after 2 s"));
    EXPECT_FALSE(demo.HasLine("1 The next executable crashed: " + demo.Setting("SimulateCall")));
    // The stand-in counts its starts: the hanging job was the last one started.
    EXPECT_EQ(ReadFile(demo.Path("DEMO.lit/cmtwork/runs.txt")), "2\r\n");
    const std::string simulator = ReadFile(demo.Path("DEMO.lit/cmtwork/sim.pid"));
    ASSERT_FALSE(simulator.empty());
    EXPECT_FALSE(std::filesystem::exists("/proc/" + simulator)) << simulator;
    EXPECT_EQ(ReadFile(demo.Path("DEMO.lit/cmtwork/simulate.rtn")), "");  // it never finished
    EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt"));
}

// A time-out that no job reaches changes nothing.
TEST(JobTimeoutEndToEnd, TimeOutNotReachedLeavesTheRunAsItWas) {
    DemoRun demo;
    demo.SimulatorSwitches("--count-file runs.txt --delay-ms 200");
    EXPECT_EQ(demo.Run("demo.xml", {"--job-timeout", "600"}), 0);
    EXPECT_EQ(ReadFile(demo.Path("DEMO.lit/cmtwork/runs.txt")), "6\r\n");
    for (const std::string& line : demo.Lines()) {
        EXPECT_TRUE(line.starts_with("3 ") || line.starts_with("4 ")) << line;
    }
}

}  // namespace
}  // namespace vld
