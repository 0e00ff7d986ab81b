/*
 * Tests RunBatch, the loop that runs a batch job by job and then does the post-processing, the
 * state time and the exports. Each job updates its inputs through JobLoopSteps, calls the replace
 * program and then the simulate program, and collects its results. Both programs are record_call
 * runs that log each invocation and write a return-code file that the loop reads.
 * RecordingObserver keeps what the window would see, and the steps record the jobs they were
 * given. In command-line mode the loop ends at the first crash; in a window run the user is asked
 * whether to go on.
 */
#include "run/JobLoop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/RunTestSupport.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::StandIn;
using test::WriteFile;

// What the window would see of a run.
class RecordingObserver : public RunObserver {
  public:
    void JobStarted(int job) override { started.push_back(job); }
    void JobCrashed(int job) override { crashed.push_back(job); }
    void JobFinished(const JobOutcome& o) override {
        // Indexed by the numeric value of JobOutcome::Result, so the texts must follow the
        // enumerators' order.
        const char* results[] = {"ok", "crashed", "failed"};
        finished.push_back(std::to_string(o.Job) + "/" + std::to_string(o.NumberOfJobs) + " " + o.JobName +
                           " " + results[static_cast<int>(o.Result)] + " " + std::to_string(o.ReturnCode));
    }
    void StatusText(const std::string& text) override { status.push_back(text); }
    void SimulationsRunning(bool shown) override { notice.push_back(shown); }
    // This handle is expected to be passed to the simulation as its parent window.
    std::uintptr_t WindowHandle() const override { return 4242; }

    std::vector<int> started, crashed;
    std::vector<std::string> status, finished;
    std::vector<bool> notice;
};

// A batch of jobs run in a temporary case manager's work directory, with stand-ins for the programs
// and recording steps for the subsystems around the loop.
class JobLoopTest : public ::testing::Test, protected test::CommandLineContext {
  protected:
    JobLoopTest() {
        fs::create_directories(dir.path() / "work");
        fs::create_directories(dir.path() / "data");
        // boundary.dat matches the stored-extension list "*.dat|*.txt" and notes.doc does not, so
        // storing the work folder copies only the first.
        WriteFile(dir.file("work/boundary.dat"), "boundary");
        WriteFile(dir.file("work/notes.doc"), "not stored");
        ctx.Observer = &observer;
        // Each call appends a line to simulate.log and writes its return code to simulate.rtn, the
        // file the loop is told to read.
        ctx.Settings.SimulateCall = StandIn("record_call", "--log simulate.log --return-file simulate.rtn");
        ctx.Settings.SimulateCallRtnFile = "simulate.rtn";
        ctx.Settings.CmtVervangCall = StandIn("record_call", "--log replace.log --return-file replace.rtn");
        ctx.Settings.CmtVervangCallRtnFile = "replace.rtn";
        ctx.Settings.StoreWorkDirFilesExt = "*.dat|*.txt";
        // The case manager's work directory is the temporary root, so the logs, the return files
        // and simulate.ini land there and the reported run dir is that path.
        batch.CmtWorkDir = dir.path().string();
        batch.WorkDir = dir.file("work");
        batch.DataPath = dir.file("data");
        Jobs(2);
        steps.UpdateDataFilesForCurrentJob = [this](AppContext&, BatchDefinition&, int job) {
            updated.push_back(job);
            // Jobs are numbered from 1, so the default failingUpdate of 0 fails no update.
            return job != failingUpdate;
        };
        steps.GetAndStoreResults = [this](AppContext&, BatchDefinition&, int job) {
            collected.push_back(job);
            return true;
        };
        steps.WriteXMLStateFile = [this](AppContext&, const std::string&, Timestamp, const auto&) {
            ++exports;
            return true;
        };
    }

    // Resizes the per-job arrays and renames the jobs. StoreDir starts empty again, which reruns
    // within one test depend on.
    void Jobs(int count) {
        batch.NumberOfJobs = count;
        batch.JobName.Recreate(count);
        batch.StoreDir.Recreate(count);
        for (int job = 1; job <= count; ++job) {
            batch.JobName.Set(job, "job " + std::to_string(job));
        }
    }
    void SimulatorSwitches(const std::string& switches) { ctx.Settings.SimulateCall += " " + switches; }
    // One log line per call, so the newline count is the number of calls; a missing log counts 0.
    int Calls(const std::string& log) {
        const std::string text = fs::exists(dir.path() / log) ? ReadFile(dir.file(log)) : "";
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    bool Run() { return RunBatch(ctx, batch, steps); }

    RecordingObserver observer;
    BatchDefinition batch;
    JobLoopSteps steps;
    std::vector<int> updated, collected;
    int failingUpdate = 0;
    int exports = 0;
};

TEST_F(JobLoopTest, CommandLineRunWritesItsLinesInOrderAndStoresEachJob) {
    batch.StoreWorkDir = true;
    // A preset store folder for job 2 is kept; job 1 gets the default data/Job00001.
    batch.StoreDir.Set(2, dir.file("own folder"));
    ASSERT_TRUE(Run());

    const std::string here = dir.path().string();
    const std::string simulate = ctx.Settings.SimulateCall;
    std::vector<std::string> expected{"4 VELDO Run started in directory = " + here,
                                      "4 Files copied/moved/deleted succesfully.",
                                      "4 Started with batch, nr. of jobs: 2"};
    // Each job writes six lines in this order, from its start line to its return code.
    for (const std::string job : {"1", "2"}) {
        for (const std::string& line : {
                 "3 Started with Job nr. " + job + ", job " + job,
                 "4 Simulate started for Job " + job + ", job " + job,
                 "4 Simulate call = " + simulate,
                 "4 Simulate run dir = " + here,
                 std::string("4 Option [General]logLargeBalanceErrorAsWarning=0"),
                 "4 Simulate finished for Job " + job + " with return code 0",
             }) {
            expected.push_back(line);
        }
    }
    expected.push_back("4 Files copied/moved/deleted succesfully.");
    expected.push_back("2 Could not determine state time");  // no rainfall event, no output
    expected.push_back("4 VELDO Run Completed succesfully.");
    EXPECT_EQ(Lines(), expected);

    EXPECT_EQ(updated, (std::vector<int>{1, 2}));
    EXPECT_EQ(collected, (std::vector<int>{1, 2}));
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(Calls("replace.log"), 2);
    EXPECT_EQ(Calls("simulate.log"), 2);
    // The loop writes a simulate.ini that limits how long the simulation waits on questions.
    EXPECT_EQ(ReadFile(dir.file("simulate.ini")), "[General]\r\nSeconds2WaitOnQuestions=1\r\n");
    EXPECT_EQ(batch.StoreDir[1], dir.file("data/Job00001"));
    EXPECT_EQ(ReadFile(dir.file("data/Job00001/boundary.dat")), "boundary");
    EXPECT_FALSE(fs::exists(dir.path() / "data/Job00001/notes.doc"));
    EXPECT_EQ(ReadFile(dir.file("own folder/boundary.dat")), "boundary");
    EXPECT_TRUE(batch.WorkDirStored);
    EXPECT_EQ(observer.started, (std::vector<int>{1, 2}));
    EXPECT_EQ(observer.status.back(), "Batch ready..");
}

TEST_F(JobLoopTest, OneJobStartsAtDebugLevelAndNoDebugDropsDebugLines) {
    Jobs(1);
    // With the option set and no simulate call, only the level-2 warning is written, and the job
    // is still collected.
    ctx.NoDebugOption = true;
    ctx.Settings.SimulateCall.clear();
    ASSERT_TRUE(Run());
    EXPECT_EQ(Lines(), std::vector<std::string>{"2 Could not determine state time"});
    EXPECT_EQ(collected, std::vector<int>{1});  // without a simulation every job counts as done

    // The first run left noDebugMessages set, so it is cleared by hand. Lines() still holds that
    // run's line at index 0, so index 4 is the job line after three opening lines.
    ctx.Messages.Diagnostics->noDebugMessages = false;
    ctx.NoDebugOption = false;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Lines()[4], "4 Started with Job nr. 1, job 1");
}

TEST_F(JobLoopTest, CrashInCommandLineModeEndsTheRunAtOnce) {
    Jobs(3);
    // runs.txt counts the calls, so only the second simulate call, job 2's, crashes.
    SimulatorSwitches("--count-file runs.txt --on-call 2 --crash");
    batch.PostProcessingActivities.Activities.push_back(
        {ActivityAction::Destroy, "simulate.log", "", "", ""});
    EXPECT_FALSE(Run());
    EXPECT_EQ(updated, (std::vector<int>{1, 2}));
    EXPECT_EQ(collected, std::vector<int>{1});
    EXPECT_EQ(observer.crashed, std::vector<int>{2});
    EXPECT_TRUE(fs::exists(dir.path() / "simulate.log"));  // no post-processing
    EXPECT_EQ(exports, 0);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "1 The next executable crashed: " + ctx.Settings.SimulateCall);
    EXPECT_EQ(lines.back(), "1 The simulation crashed with error code 1 and the next message: ");
}

// Return code 910 is a large balance error: a warning and success with the option on, a crash
// without it. Any other nonzero code is a crash whose message follows the code.
TEST_F(JobLoopTest, ReturnCodesJudgeTheJob) {
    struct Case {
        std::string simulatorSwitches;
        bool option;
        bool succeeds;
        std::string line;
    };
    const Case cases[] = {
        {"--return-code 910", true, true, "2 Large balance error in model"},
        {"--return-code 910", false, false,
         "1 The simulation crashed with error code 910 and the next message: "},
        {"--return-code 3 --message \"Model input error\"", false, false,
         "1 The simulation crashed with error code 3 and the next message: Model input error "},
    };
    for (const Case& c : cases) {
        ctx.Settings.SimulateCall =
            StandIn("record_call", "--return-file simulate.rtn " + c.simulatorSwitches);
        ctx.Settings.logLargeBalanceErrorAsWarning = c.option;
        Jobs(1);
        EXPECT_EQ(Run(), c.succeeds) << c.simulatorSwitches;
        const std::vector<std::string> lines = Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.simulatorSwitches;
    }
}

TEST_F(JobLoopTest, ProgramsWithoutReturnCodeCrash) {
    ctx.Settings.SimulateCallRtnFile.clear();  // never read: 72
    EXPECT_FALSE(Run());
    EXPECT_EQ(Lines().back(), "1 The simulation crashed with error code 72 and the next message: ");

    ctx.Settings.CmtVervangCall = StandIn("record_call", "--crash");  // no return-code file: 1
    EXPECT_FALSE(Run());
    EXPECT_EQ(Lines()[Lines().size() - 2], "1 The next executable crashed: " + ctx.Settings.CmtVervangCall);
    EXPECT_EQ(Lines().back(), "1 The simulation crashed with error code 1 and the next message: ");
}

// A failed update in command-line mode ends the run without a crash report or a simulate call. The
// job's start line is the last line because the level-4 lines after it are no longer written.
TEST_F(JobLoopTest, FailedInputUpdateEndsCommandLineRunAndSilencesDebugLines) {
    failingUpdate = 1;
    EXPECT_FALSE(Run());
    EXPECT_EQ(Lines().back(), "3 Started with Job nr. 1, job 1");
    EXPECT_TRUE(observer.crashed.empty());
    EXPECT_EQ(Calls("simulate.log"), 0);
}

TEST_F(JobLoopTest, ObserverHearsHowEachJobEnded) {
    struct Case {
        std::string simulatorSwitches;
        int failingUpdate;
        std::vector<std::string> finished;
    };
    // The three cases end as follows: all jobs finish, job 2's simulation returns 3 and the run
    // stops as crashed, or job 2's update fails and it is reported as failed with code 0.
    const Case cases[] = {
        {"", 0, {"1/3 job 1 ok 0", "2/3 job 2 ok 0", "3/3 job 3 ok 0"}},
        {"--count-file runs.txt --on-call 2 --return-code 3", 0, {"1/3 job 1 ok 0", "2/3 job 2 crashed 3"}},
        {"", 2, {"1/3 job 1 ok 0", "2/3 job 2 failed 0"}},
    };
    const std::string simulateCall = ctx.Settings.SimulateCall;
    for (const Case& c : cases) {
        Jobs(3);
        ctx.Settings.SimulateCall = simulateCall + " " + c.simulatorSwitches;
        failingUpdate = c.failingUpdate;
        observer.finished.clear();
        // The call counter is removed so that each case counts simulate calls from one.
        fs::remove(dir.path() / "runs.txt");
        Run();
        EXPECT_EQ(observer.finished, c.finished) << c.simulatorSwitches;
    }
}

TEST_F(JobLoopTest, WindowRunAsksAfterACrashAndStopsOnCancel) {
    ctx.Messages.BatchMode = false;
    Jobs(3);
    // Job 1's failed update counts as a crash in a window run and is answered OK. The first
    // simulate call is then job 2's; its crash is answered Cancel, so job 3 never starts. Run
    // still returns true.
    failingUpdate = 1;
    SimulatorSwitches("--count-file runs.txt --on-call 1 --crash");
    sink.answers = {Answer::Ok, Answer::Cancel};
    EXPECT_TRUE(Run());
    EXPECT_EQ(updated, (std::vector<int>{1, 2}));
    EXPECT_EQ(collected, std::vector<int>{});
    EXPECT_EQ(observer.crashed, (std::vector<int>{1, 2}));
    EXPECT_EQ(batch.StoreDir[2], dir.file("data/Job00002"));  // a crashed job's folder is named
    EXPECT_EQ(batch.StoreDir[3], "");
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{
                  "Job 1 has crashed!\r\nPress <OK> to continue and <Cancel> to stop the batch.",
                  "Job 2 has crashed!\r\nPress <OK> to continue and <Cancel> to stop the batch.",
                  "Could not determine state time",
                  "VELDO Run did not complete succesfully.",
              }));
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::OkCancel + MsgBox::Exclamation);
    EXPECT_EQ(observer.notice, (std::vector<bool>{true, false}));
    EXPECT_EQ(observer.status.back(), "Batch aborted..");
    EXPECT_NE(ReadFile(dir.file("simulate.log")).find("/ParentHWND 4242 /STOP_ON_ALL_ERRORS"),
              std::string::npos);
}

// An earlier job's result file the simulation leaves alone is never collected; post mode collects it
// on purpose.
TEST_F(JobLoopTest, ResultFileTheSimulationDidNotWriteFailsTheJob) {
    ctx.Messages.BatchMode = false;
    // calcpnt.his is output file 1. The earlier copy is removed before the jobs run, and since the
    // record_call never writes it, each job fails. Its prompt sits at index 0 for job 1 and index
    // 2 for job 2.
    ctx.Settings.OutputOptions = {{"calcpnt.his", "Flow", ""}};
    batch.Outputs.resize(1);
    batch.Outputs[0].OutputFileIdx = 1;
    WriteFile(dir.file("calcpnt.his"), "an earlier job's results");
    sink.answers = {Answer::Ok, Answer::Ok, Answer::Ok, Answer::Cancel};
    EXPECT_TRUE(Run());
    EXPECT_EQ(collected, std::vector<int>{});
    EXPECT_EQ(observer.crashed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(fs::exists(dir.path() / "calcpnt.his"));
    const std::vector<std::string> prompts = sink.Prompts();
    ASSERT_GE(prompts.size(), 4u) << ::testing::PrintToString(prompts);
    EXPECT_EQ(prompts[0], "The simulation of job 1 did not write the result file " + dir.file("calcpnt.his"));
    EXPECT_EQ(prompts[2], "The simulation of job 2 did not write the result file " + dir.file("calcpnt.his"));

    // In post mode nothing is simulated, so the file written here is left in place and job 1 is
    // collected from it.
    WriteFile(dir.file("calcpnt.his"), "results kept on purpose");
    ctx.PostMode = true;
    collected.clear();
    EXPECT_TRUE(Run());
    EXPECT_EQ(collected, std::vector<int>{1});
    EXPECT_TRUE(fs::exists(dir.path() / "calcpnt.his"));
}

TEST_F(JobLoopTest, PostModeCollectsOnlyJobOneAndStillPostProcesses) {
    // Post mode neither updates nor simulates. It collects job 1 only, processes the activities
    // first, still exports, and adds a hint after the state-time warning.
    ctx.PostMode = true;
    batch.PostProcessingActivities.Activities.push_back({ActivityAction::Destroy, "gone.txt", "", "", ""});
    ASSERT_TRUE(Run());
    EXPECT_TRUE(updated.empty());
    EXPECT_EQ(collected, std::vector<int>{1});
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(Calls("simulate.log"), 0);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[0], "4 ProcessActivity 1: Destroy gone.txt");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "2 Could not determine state time"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "2 This is very probably due to use of option /onlyPost and to skip running the "
                        "simulations."),
              lines.end());
}

TEST_F(JobLoopTest, StateTimeFromRainEventOrFromTheFirstOutput) {
    // The events run from 01:00 to 09:00 with a step of 3600 s. StartTime is one step before the
    // first time, 01:00 − 1 h = 00:00, and EndTime is the last time, 09:00.
    steps.UpdateDataFilesForCurrentJob = [](AppContext& c, BatchDefinition&, int) {
        c.RainEvent.StepSeconds = 3600;
        c.RainEvent.Events = {
            {"", {MakeTimestamp({2020, 5, 1, 1, 0, 0}), MakeTimestamp({2020, 5, 1, 9, 0, 0})}, {}}};
        return true;
    };
    ASSERT_TRUE(Run());
    EXPECT_EQ(batch.StartTime, MakeTimestamp({2020, 5, 1, 0, 0, 0}));
    EXPECT_EQ(batch.EndTime, MakeTimestamp({2020, 5, 1, 9, 0, 0}));

    steps.UpdateDataFilesForCurrentJob = nullptr;  // the event of the earlier run does not count
    batch.Outputs.resize(1);
    batch.Outputs[0].Times = {MakeTimestamp({2021, 1, 1, 0, 0, 0}), MakeTimestamp({2021, 1, 2, 0, 0, 0})};
    ASSERT_TRUE(Run());
    EXPECT_EQ(batch.StartTime, MakeTimestamp({2021, 1, 1, 0, 0, 0}));
    EXPECT_EQ(batch.EndTime, MakeTimestamp({2021, 1, 2, 0, 0, 0}));

    batch.Outputs[0].OutputFunctionIdx = 4003;  // a statistic has no period: only a state file needs one
    ASSERT_TRUE(Run());
    batch.StateXmlOutputFile = "states.xml";
    ASSERT_TRUE(Run());
    // Of the four runs, the first two had a period and the third needed none. Only the fourth,
    // which names a state file while its one output is a statistic, warns.
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2 Could not determine state time"), 1);
}

// Without this run's period a named state file and active map stacks are not written; profiles are.
// Export paths resolve against the run's Maindir, not the work directory current during the exports.
TEST_F(JobLoopTest, ExportsNeedTheRunsPeriodAndResolveAgainstTheRunsMaindir) {
    std::vector<std::string> calls;
    // Profile 2 fails on purpose. Export failures are logged at level 1, but the run still
    // completes.
    steps.WriteXMLStateFile = [&](AppContext&, const std::string& file, Timestamp, const auto&) {
        calls.push_back("state " + file);
        return true;
    };
    steps.CreateLongProfile = [&](AppContext&, const BatchDefinition&, int profile) {
        calls.push_back("profile " + std::to_string(profile));
        return profile == 1;
    };
    steps.CreateMapStack = [&](AppContext&, const MapStack& stack, const BatchDefinition&) {
        calls.push_back("map stack " + stack.FileName);
        return true;
    };
    batch.StateXmlOutputFile = "states.xml";
    batch.LongitudinalProfileOutputs.resize(2);
    batch.MapStacks.resize(2);
    batch.MapStacks[0].MapStackActive = true;
    batch.MapStacks[0].FileName = "active.xml";
    batch.MapStacks[1].FileName = "inactive.xml";
    ctx.RunMaindir = "/run/main";
    ASSERT_TRUE(Run());
    EXPECT_EQ(calls, (std::vector<std::string>{"profile 1", "profile 2", "map stack inactive.xml"}));
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{
                  "2 Could not determine state time", "1 StateFiles not written succesfully.",
                  "1 CreateLongProfile not run succesfully.", "1 CreateMapStack not run succesfully.",
                  "4 VELDO Run Completed succesfully."}));

    calls.clear();
    // With a period from the output times, the state file is written at /run/main/states.xml and
    // the active map stack is no longer skipped.
    batch.Outputs.resize(1);
    batch.Outputs[0].Times = {MakeTimestamp({2021, 1, 1, 0, 0, 0}), MakeTimestamp({2021, 1, 2, 0, 0, 0})};
    ASSERT_TRUE(Run());
    EXPECT_EQ(calls, (std::vector<std::string>{"state /run/main/states.xml", "profile 1", "profile 2",
                                               "map stack active.xml", "map stack inactive.xml"}));
}

class OpenMiRunTest : public JobLoopTest {
  protected:
    // One job with one rain time, 01:00, which the OpenMI run is expected to run until. The
    // project file gives the runner its run properties.
    OpenMiRunTest() {
        Jobs(1);
        batch.OpenMI.present = true;
        batch.OpenMI.ProjectFile = "model.opr";
        batch.OpenMI.TaskRunDiagnosticsFile = "openmi_diag.xml";
        WriteFile(dir.file("model.opr"),
                  "<opr><runproperties triggerinvoke=\"2000/01/01 00:00:00\"/></opr>\r\n");
        steps.UpdateDataFilesForCurrentJob = [](AppContext& c, BatchDefinition&, int) {
            c.RainEvent.StepSeconds = 600;
            c.RainEvent.Events = {{"", {MakeTimestamp({2020, 5, 1, 1, 0, 0})}, {}}};
            return true;
        };
    }
    // Runs openmi_runner on model.opr; it writes openmi_diag.xml, which the loop reads after the
    // task.
    void OpenMiRunner(const std::string& switches) {
        batch.OpenMI.TaskRun =
            StandIn("openmi_runner", "--opr model.opr --diag-file openmi_diag.xml " + switches);
    }
};

TEST_F(OpenMiRunTest, RunsUntilTheEventsEndAndAppendsItsDiagnostics) {
    OpenMiRunner("");
    ASSERT_TRUE(Run());
    EXPECT_EQ(collected, std::vector<int>{1});
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "4 Veldo Simulate run succesfull, now starting the OpenMI run."),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3 OpenMI run until 2020/05/01 01:00:00"), lines.end());
}

TEST_F(OpenMiRunTest, FailsOnErrorLinesMissingDiagnosticsOrUnknownPeriod) {
    struct Case {
        std::string runnerSwitches;
        bool withPeriod;
        std::string line;
    };
    // The three cases are an error line in the diagnostics, a crash that leaves no diagnostics
    // file, and no rain event, which leaves no end time.
    const Case cases[] = {
        {"--diag-line \"1 Coupling failed\"", true, "1 OpenMI task not successful: "},
        {"--crash", true, "1 Defined diagnosticsFile for OpenMI does not exist: openmi_diag.xml"},
        {"", false,
         "1 Not yet possible to run a OpenMI without a meteo/rainfile, which is used to determine the end "
         "time of "
         "the simulation."},
    };
    for (const Case& c : cases) {
        OpenMiRunner(c.runnerSwitches);
        // Removing the diagnostics file makes each case start without one, so the crash case
        // cannot read an earlier case's file.
        fs::remove(dir.path() / "openmi_diag.xml");
        if (!c.withPeriod) {
            steps.UpdateDataFilesForCurrentJob = nullptr;
        }
        EXPECT_FALSE(Run()) << c.runnerSwitches;
        const std::vector<std::string> lines = Lines();
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.starts_with(c.line); }),
                  lines.end())
            << c.runnerSwitches;
        EXPECT_TRUE(collected.empty());
    }
}

}  // namespace
}  // namespace vld
