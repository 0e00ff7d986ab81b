// Several jobs at once (--jobs N): each worker runs in its own copy of the project, and the run saves
// what a run with one job at a time saves; a failing job stops the jobs after it; an interrupted run
// resumes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <regex>
#include <set>
#include <sstream>

#include "e2e/DemoRun.h"

namespace vld {
namespace {

using namespace std::chrono_literals;
using test::DemoRun;
using test::ReadFile;
using test::SavedFiles;

// The copy of the first worker, beside the project folder.
const char* const kFirstCopy = ".vldbatch-worker1-DEMO.lit";

int CountedRuns(const DemoRun& demo) {
    return std::atoi(ReadFile(demo.Path("runs.txt")).c_str());
}

int DistinctLines(const std::string& text) {
    std::istringstream lines(text);
    std::set<std::string> distinct;
    for (std::string line; std::getline(lines, line);) {
        distinct.insert(line);
    }
    return static_cast<int>(distinct.size());
}

bool Started(const DemoRun& demo, int job) {
    const std::string text = "Started with Job nr. " + std::to_string(job) + ",";
    for (const std::string& line : demo.Lines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Eight jobs; only job 3 has an upstream inflow of 77.7, so the stand-in can pick it by its input.
void UseEightJobs(DemoRun& demo) {
    std::string batch = ReadFile(demo.Path("demo.xml"));
    batch = std::regex_replace(batch, std::regex("<classValue>80</classValue>"),
                               "<classValue>80</classValue>\n        <classValue>77.7</classValue>");
    std::string jobs = "<jobs>";
    const int classes[8][2] = {{1, 1}, {2, 1}, {4, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 1}};
    for (int job = 0; job < 8; ++job) {
        jobs += "<job><jobName>job " + std::to_string(job + 1) + "</jobName>";
        for (const int index : classes[job]) {
            jobs += "<parameter><classIndex>" + std::to_string(index) + "</classIndex></parameter>";
        }
        jobs += "</job>";
    }
    const std::size_t from = batch.find("<jobs>");
    batch.replace(from, batch.find("</jobs>") - from, jobs);
    test::WriteFile(demo.Path("demo.xml"), batch);
}

// The meteo batch names its class files relative to the case manager's work directory
// ("../../meteo/..."): they are found from a worker's copy too.
TEST(ParallelJobsEndToEnd, SavedFilesAndStoreFoldersEqualARunWithOneJobAtATime) {
    const std::pair<std::string, std::string> batches[] = {{"demo.xml", "results"},
                                                           {"meteo.xml", "results_meteo"}};
    for (const auto& [batch, dataPath] : batches) {
        DemoRun sequential;
        sequential.SimulatorSwitches("--count-file " + sequential.Path("runs.txt"));
        ASSERT_EQ(sequential.Run(batch), 0) << batch;
        const int jobs = CountedRuns(sequential);
        const std::map<std::string, std::string> expected = SavedFiles(sequential, dataPath);
        for (const std::string workers : {"1", "2", "4"}) {
            SCOPED_TRACE(batch + " --jobs " + workers);
            DemoRun demo;
            demo.SimulatorSwitches("--count-file " + demo.Path("runs.txt") + " --parent-file " +
                                   demo.Path("parents.txt"));
            ASSERT_EQ(demo.Run(batch, {"--jobs", workers}), 0);
            EXPECT_EQ(CountedRuns(demo), jobs);
            // Each worker is started once and runs job after job.
            EXPECT_EQ(DistinctLines(ReadFile(demo.Path("parents.txt"))), std::min(std::stoi(workers), jobs));
            EXPECT_EQ(SavedFiles(demo, dataPath), expected);
            // The exports after the jobs read what the last job left in the work folders.
            EXPECT_EQ(ReadFile(demo.Path("exports/states/endstate.rdf")),
                      ReadFile(sequential.Path("exports/states/endstate.rdf")));
            EXPECT_FALSE(demo.Exists(kFirstCopy));
            // Each job's lines are kept together and name their job.
            const std::string diagnostics = ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
            for (int job = 1; job <= jobs; ++job) {
                const std::string name =
                    workers == "1" ? "vldbatch " : "vldbatch job " + std::to_string(job) + " ";
                EXPECT_NE(diagnostics.find(name), std::string::npos) << job;
                EXPECT_TRUE(Started(demo, job)) << job;
            }
        }
    }
}

// The meteo batch's rainfall event sets the simulated period; the exports after the jobs take the last
// job's period from its record, so the state file tells the same time as after one job at a time.
TEST(ParallelJobsEndToEnd, StateFileTakesTheLastJobsRainfallPeriod) {
    const auto runWithStateFile = [](DemoRun& demo, const std::vector<std::string>& options) {
        std::string batch = ReadFile(demo.Path("meteo.xml"));
        batch.insert(batch.rfind("</veldoAdvancedBatch>"),
                     "  <states>\n    <stateXmlOutputFile>exports/states.xml</stateXmlOutputFile>\n"
                     "    <state>\n      <readLocation>in.rdf</readLocation>\n"
                     "      <writeLocation>out.rdf</writeLocation>\n    </state>\n  </states>\n");
        test::WriteFile(demo.Path("meteo.xml"), batch);
        return demo.Run("meteo.xml", options);
    };
    DemoRun sequential;
    ASSERT_EQ(runWithStateFile(sequential, {}), 0);
    DemoRun demo;
    ASSERT_EQ(runWithStateFile(demo, {"--jobs", "2"}), 0)
        << ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
    // The state's time; its locations name each run's own folder.
    const auto stateTime = [](const DemoRun& run) {
        const std::string state = ReadFile(run.Path("exports/states.xml"));
        const std::size_t at = state.find("<dateTime");
        return at == std::string::npos ? std::string() : state.substr(at, state.find("/>", at) - at);
    };
    ASSERT_NE(stateTime(sequential), "");
    EXPECT_EQ(stateTime(demo), stateTime(sequential));
}

// The eight-job demo with --jobs 2, the stand-in doing what the switches say in job 3 only.
class EightJobs : public ::testing::Test {
  protected:
    int Run(const std::string& switches, const std::vector<std::string>& options = {}) {
        UseEightJobs(demo);
        demo.SimulatorSwitches("--count-file " + demo.Path("runs.txt") +
                               " --on-input ../work/boundary.dat --holding 77.7 " + switches);
        std::vector<std::string> arguments{"--jobs", "2"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return demo.Run("demo.xml", arguments);
    }

    DemoRun demo;
};

// After the crash no job starts: the ones running finish and are stored, and the run fails saying
// which jobs did not run. The other jobs' replace calls take a while, so job 3 crashes while job 4 runs.
TEST_F(EightJobs, CrashStopsTheJobsAfterIt) {
    demo.SetSetting("CmtVervangCall", demo.Setting("CmtVervangCall") +
                                          " --on-input ../work/boundary.dat --lacking 77.7 --delay-ms 1500");
    EXPECT_EQ(Run("--crash"), 1);
    EXPECT_TRUE(demo.HasLine("1 The next executable crashed: " + demo.Setting("SimulateCall")));
    const std::vector<std::string> lines = demo.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return std::regex_match(line, std::regex("1 These jobs did not run because an earlier job "
                                                 "failed: (4, )?5, 6, 7, 8"));
    }));
    // Job 4 may have started before job 3 crashed; then it ran to its end.
    const bool fourthRan = Started(demo, 4);
    for (int job = 1; job <= 8; ++job) {
        const bool ran = job <= 2 || (job == 4 && fourthRan);
        EXPECT_EQ(Started(demo, job), ran || job == 3) << job;
        EXPECT_EQ(demo.Exists("results/Job0000" + std::to_string(job)), ran) << job;
        EXPECT_EQ(demo.Exists("results/Job0000" + std::to_string(job) + ".done"), ran) << job;
    }
    EXPECT_EQ(CountedRuns(demo), fourthRan ? 4 : 3);
    EXPECT_TRUE(demo.Exists(kFirstCopy));  // kept for a look at the failed run
}

// The hung job is ended with its stand-in; the other worker's jobs are not held up meanwhile.
TEST_F(EightJobs, HangEndsOnItsTimeOut) {
    EXPECT_EQ(Run("--delay-ms 600000 --pid-file hung.pid", {"--job-timeout", "2"}), 1);
    EXPECT_TRUE(demo.HasLine("1 Job 3 timed out after 2 s"));
    EXPECT_FALSE(demo.Exists("results/Job00003.done"));
    int pids = 0;
    for (const std::string worker : {"1", "2"}) {
        const std::string file = ".vldbatch-worker" + worker + "-DEMO.lit/cmtwork/hung.pid";
        if (demo.Exists(file)) {
            ++pids;
            EXPECT_NE(kill(std::stoi(ReadFile(demo.Path(file))), 0), 0) << file;  // gone
        }
    }
    EXPECT_EQ(pids, 2);
}

TEST(ParallelJobsEndToEnd, InterruptedRunResumesWithoutRunningFinishedJobsAgain) {
    DemoRun uninterrupted;
    ASSERT_EQ(uninterrupted.Run(), 0);
    DemoRun demo;
    const std::string simulateCall = demo.Setting("SimulateCall") + " --count-file " + demo.Path("runs.txt");
    demo.SetSetting("SimulateCall", simulateCall + " --on-call 4 --delay-ms 600000");
    const int id = test::StartProgram(VLDBATCH_EXE, {"vldbatch.ini", "/batch", "demo.xml", "--jobs", "2"},
                                      demo.dir.path().string());
    ASSERT_GT(id, 0);
    const bool started = test::Eventually([&] { return CountedRuns(demo) >= 4; });
    kill(id, SIGTERM);
    EXPECT_EQ(test::WaitForProgram(id, 60s), 1);
    ASSERT_TRUE(started);
    const int runsBefore = CountedRuns(demo);
    int finished = 0;
    for (int job = 1; job <= 6; ++job) {
        finished += demo.Exists("results/Job0000" + std::to_string(job) + ".done") ? 1 : 0;
    }
    EXPECT_GE(finished, 2);
    EXPECT_LT(finished, 6);  // the job of the fourth start never ends

    demo.SetSetting("SimulateCall", simulateCall);
    EXPECT_EQ(demo.Run("demo.xml", {"--jobs", "2", "--resume"}), 0);
    EXPECT_EQ(CountedRuns(demo), runsBefore + 6 - finished);  // only the unfinished jobs ran
    EXPECT_EQ(SavedFiles(demo), SavedFiles(uninterrupted));
}

// A copy that cannot be made (here a file no copy can take) fails the run before any job starts,
// and no half copy stays behind.
TEST(ParallelJobsEndToEnd, CopyThatCannotBeMadeRunsNoJob) {
    DemoRun demo;
    demo.SimulatorSwitches("--count-file " + demo.Path("runs.txt"));
    ASSERT_EQ(mkfifo(demo.Path("DEMO.lit/pipe").c_str(), 0600), 0);
    EXPECT_EQ(demo.Run("demo.xml", {"--jobs", "2"}), 1);
    EXPECT_FALSE(demo.Exists("runs.txt"));
    EXPECT_FALSE(demo.Exists(kFirstCopy));
    EXPECT_FALSE(demo.Exists(".vldbatch-worker2-DEMO.lit"));
    EXPECT_FALSE(demo.Exists("results/Job00001"));
    const std::vector<std::string> lines = demo.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with("1 Could not make the copies of the project for the jobs at once beside " +
                                demo.Path("DEMO.lit") + ": ") &&
               line.find("DEMO.lit/pipe: neither a plain file nor a folder") != std::string::npos;
    }));
}

}  // namespace
}  // namespace vld
