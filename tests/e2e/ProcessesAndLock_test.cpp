// A run ended from outside, and two runs on one project: what the built program leaves when a scheduler
// or a person stops it with a signal, when it is killed outright, and when a second run starts on a
// project that a live run holds.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <thread>

#include "e2e/DemoRun.h"

namespace vld {
namespace {

using namespace std::chrono_literals;
using test::DemoRun;
using test::Eventually;
using test::ReadFile;

// A process that has ended but was not reaped yet counts as gone.
bool Alive(int id) {
    const std::string stat = test::ReadFile("/proc/" + std::to_string(id) + "/stat");
    const std::size_t state = stat.rfind(") ");
    return state != std::string::npos && stat[state + 2] != 'Z';
}

// The demo batch run by the built program in the background, with the simulation of one job slowed down
// to a minute.
struct LiveRun {
    ~LiveRun() {
        if (id > 0) {
            kill(id, SIGKILL);
            test::WaitForProgram(id, 30s);
        }
    }

    // Starts the run; true once the slow simulator runs, whose id is then known.
    bool Start(int slowJob = 1) {
        simulateCall = demo.Setting("SimulateCall");
        demo.SimulatorSwitches("--pid-file sim.pid --count-file runs.txt --on-call " +
                               std::to_string(slowJob) + " --delay-ms 60000");
        id = test::StartProgram(VLDBATCH_EXE, {"vldbatch.ini", "/batch", "demo.xml"},
                                demo.dir.path().string());
        // The stand-in writes its id before it counts its call.
        const std::string counted = std::to_string(slowJob) + "\r\n";
        if (id < 0 || !Eventually([&] { return Cmtwork("runs.txt") == counted; })) {
            return false;
        }
        simulator = std::stoi(Cmtwork("sim.pid"));
        return true;
    }

    // Sends the signal and gives the program's exit status.
    int End(int signal) {
        kill(id, signal);
        const int status = test::WaitForProgram(id, 60s);
        id = -1;
        return status;
    }

    // A file of the case manager's work directory, empty when it is missing.
    std::string Cmtwork(const std::string& name) const {
        return ReadFile(demo.Path("DEMO.lit/cmtwork/" + name));
    }

    DemoRun demo;
    std::string simulateCall;  // without the switches that slow it down
    int id = -1;
    int simulator = -1;
};

TEST(ProcessesAndLockEndToEnd, SignalEndsTheSimulatorUnlocksAndClosesTheDiagnostics) {
    const std::pair<int, std::string> signals[] = {
        {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& [signal, name] : signals) {
        SCOPED_TRACE(name);
        LiveRun run;
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.End(signal), 1);
        EXPECT_FALSE(Alive(run.simulator));
        EXPECT_EQ(run.Cmtwork("simulate.rtn"), "");  // it never finished
        EXPECT_TRUE(run.demo.Exists("DEMO.lit/closed.cmt"));
        const std::vector<std::string> lines = run.demo.Lines();  // none when the file is not well-formed
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.back().starts_with("3 Closed with total simulation time of ")) << lines.back();
        EXPECT_TRUE(run.demo.HasLine("1 The program was ended by " + name + "; the run is not complete."));
        EXPECT_TRUE(run.demo.HasLine("3 Ended the running program and its process group on " + name + ": " +
                                     run.demo.Setting("SimulateCall")));
    }
}

TEST(ProcessesAndLockEndToEnd, SecondRunOnAProjectThatALiveRunHoldsIsRefused) {
    LiveRun first;
    ASSERT_TRUE(first.Start());
    DemoRun& demo = first.demo;
    // The second run has its own diagnostics file, and a batch that clears the work directories at its end.
    std::filesystem::copy_file(demo.Path("vldbatch.ini"), demo.Path("second.ini"));
    bool written = false;
    IniAccess::WriteIniValue("General", "FloxDiagnosticsFile", "diagnostics\\second.xml",
                             demo.Path("second.ini"), written);
    std::string batch = ReadFile(demo.Path("demo.xml"));
    batch.replace(batch.find("false</clearWorkingDirectories>"), 5, "true");
    test::WriteFile(demo.Path("second.xml"), batch);

    const test::ProgramOutput second = test::RunProgramCaught(
        VLDBATCH_EXE, {"second.ini", "/batch", "second.xml"}, demo.dir.path().string());
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.err, "project in use by another run\n");
    EXPECT_NE(ReadFile(demo.Path("diagnostics/second.xml")).find("project in use by another run"),
              std::string::npos);
    // The first run's project, work directory and simulator are left alone.
    EXPECT_FALSE(demo.Exists("DEMO.lit/closed.cmt"));
    EXPECT_EQ(first.Cmtwork("sim.pid"), std::to_string(first.simulator));
    EXPECT_TRUE(Alive(first.simulator));

    EXPECT_EQ(first.End(SIGTERM), 1);
    EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt"));
}

// Killed outright, the program cannot unlock: its simulator ends with it, the model files stay whole, and
// the next run takes the project over.
TEST(ProcessesAndLockEndToEnd, KilledRunTakesItsSimulatorAlongAndIsTakenOverByTheNextRun) {
    LiveRun killed;
    ASSERT_TRUE(killed.Start(2));
    DemoRun& demo = killed.demo;
    EXPECT_EQ(killed.End(SIGKILL), -1);
    EXPECT_TRUE(Eventually([&] { return !Alive(killed.simulator); }));
    EXPECT_EQ(killed.Cmtwork("simulate.rtn"), "");
    EXPECT_FALSE(demo.Exists("DEMO.lit/closed.cmt"));
    EXPECT_NE(ReadFile(demo.Path("DEMO.lit/work/boundary.dat")).find("FLBO id 'B2' ty 0 h_ wd 0 1.6 0 flbo"),
              std::string::npos);

    // The dead run's lock went with it: the next run takes the project over rather than refusing it.
    demo.SetSetting("SimulateCall", killed.simulateCall);
    EXPECT_EQ(demo.Run(), 0);
    EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt"));
}

}  // namespace
}  // namespace vld
