// Runs the demo batch with the built program and the stand-in suite, as the forecasting system does,
// and checks what the run leaves: stored job folders, diagnostics lines, output files and the lock.
#include <gtest/gtest.h>

#include "e2e/DemoRun.h"

namespace vld {
namespace {

using test::DemoRun;
using test::ReadFile;
using test::WriteFile;

// Job names in run order; job n uses entry n-1 when the expected diagnostics lines are built.
const std::vector<std::string> kJobNames{"low inflow, normal sea",  "low inflow, storm surge",
                                         "mid inflow, normal sea",  "mid inflow, storm surge",
                                         "high inflow, normal sea", "high inflow, storm surge"};

// True when every expected line occurs in lines, in this order.
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    // The search resumes at the last match, so the expected lines must occur in that order, with
    // any other lines allowed in between; an empty expected list gives true.
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) {
            return false;
        }
    }
    return true;
}

// Diagnostics lines begin with their level digit and a blank, so a prefix such as "1 " counts the
// lines of one level.
int CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.starts_with(start); }));
}

// The number of simulator calls that --count-file keeps in runs.txt, or "0\r\n" when that file was
// never written.
std::string Counted(const DemoRun& demo) {
    return demo.Exists("DEMO.lit/cmtwork/runs.txt") ? ReadFile(demo.Path("DEMO.lit/cmtwork/runs.txt"))
                                                    : "0\r\n";
}

// The values of one job's series in a PI time-series file, as written.
std::vector<std::string> SeriesValues(const std::string& file, int job) {
    // Finds the series whose parameterId is Job n and takes each value attribute up to its
    // </series>; the added 7 is the length of value=" so that at points at the value itself.
    const std::string text = ReadFile(file);
    std::size_t at = text.find("<parameterId>Job " + std::to_string(job) + "<");
    const std::size_t end = text.find("</series>", at);
    std::vector<std::string> values;
    // The loop stops at the first value=" past </series>, or when none is left, since npos is
    // greater than end.
    for (at = text.find("value=\"", at); at < end; at = text.find("value=\"", at)) {
        at += 7;
        values.push_back(text.substr(at, text.find('"', at) - at));
    }
    return values;
}

TEST(BatchRunEndToEnd, SixJobsInBothFormatsStoreTheirOwnInputs) {
    // Per job, the expected inflow at B1 and sea level at B2: three inflows, each with both sea
    // levels, in the order of kJobNames.
    const char* inflow[] = {"15", "15", "40", "40", "80", "80"};
    const char* sea[] = {".45", "1.6", ".45", "1.6", ".45", "1.6"};
    // The same batch in its .xml and .vbf forms must give the same results; each pass gets a fresh
    // DemoRun.
    for (const std::string batch : {"demo.xml", "demo.vbf"}) {
        DemoRun demo;
        ASSERT_EQ(demo.Run(batch), 0) << batch;
        // Stored job folders carry a five-digit number, Job00001 to Job00006.
        for (int job = 1; job <= 6; ++job) {
            const std::string folder = "results/Job0000" + std::to_string(job) + "/";
            const std::string boundaries = ReadFile(demo.Path(folder + "boundary.dat"));
            // Each job's stored boundary.dat must hold that job's own values, so inputs carried
            // over from another job would fail here.
            EXPECT_NE(
                boundaries.find("FLBO id 'B1' ty 1 q_ dw 0 " + std::string(inflow[job - 1]) + " 0 flbo"),
                std::string::npos)
                << batch << " job " << job;
            EXPECT_NE(boundaries.find("FLBO id 'B2' ty 0 h_ wd 0 " + std::string(sea[job - 1]) + " 0 flbo"),
                      std::string::npos)
                << batch << " job " << job;
            EXPECT_TRUE(demo.Exists(folder + "calcpnt.his")) << batch << " job " << job;
        }
        // Only the order of these lines is checked; other lines may come between them.
        std::vector<std::string> expected{"3 Started", "4 Copying files to work directory",
                                          "4 Done with copying files",
                                          "4 Started with batch, nr. of jobs: 6"};
        for (int job = 1; job <= 6; ++job) {
            const std::string number = std::to_string(job);
            for (const std::string& line :
                 {"3 Started with Job nr. " + number + ", " + kJobNames[job - 1],
                  "4 Simulate started for Job " + number + ", " + kJobNames[job - 1],
                  "4 Simulate finished for Job " + number + " with return code 0"}) {
                expected.push_back(line);
            }
        }
        expected.push_back("4 VELDO Run Completed succesfully.");
        const std::vector<std::string> lines = demo.Lines();
        EXPECT_TRUE(InOrder(lines, expected)) << batch;
        EXPECT_EQ(CountStartingWith(lines, "1 "), 0) << batch;
        EXPECT_EQ(CountStartingWith(lines, "2 "), 0) << batch;
        // The closing line with the total simulation time must be the last line, even after
        // success.
        EXPECT_TRUE(lines.back().starts_with("3 Closed with total simulation time of ")) << batch;
        EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt")) << batch;  // unlocked
        EXPECT_TRUE(demo.Exists("results/N2 level.xml")) << batch;
    }
}

TEST(BatchRunEndToEnd, SimulatorCrashInJobTwoEndsTheRun) {
    DemoRun demo;
    // The simulator crashes on its second call; the copy inserted into post-processing shows
    // whether post-processing ran.
    demo.SimulatorSwitches("--count-file runs.txt --on-call 2 --crash");
    demo.InsertIntoBatch("</postProcessingActivities>",
                         "<activity><action>copy</action><source>../../demo.xml</source>"
                         "<target>../../post-copy.xml</target></activity>\n  ");
    ASSERT_EQ(demo.Run(), 1);
    const std::vector<std::string> lines = demo.Lines();
    // The crash line names the SimulateCall setting, and the general run error follows the crash
    // lines.
    EXPECT_TRUE(InOrder(lines, {"3 Started with Job nr. 2, low inflow, storm surge",
                                "1 The next executable crashed: " + demo.Setting("SimulateCall"),
                                "1 The simulation crashed with error code 1 and the next message: ",
                                "1 Error while running the simulations. "}));
    EXPECT_EQ(CountStartingWith(lines, "3 Started with Job nr. 3"), 0);
    // Only two simulator calls were made, so jobs 3 to 6 never started.
    EXPECT_EQ(Counted(demo), "2\r\n");
    EXPECT_FALSE(demo.Exists("post-copy.xml"));         // no post-processing
    EXPECT_FALSE(demo.Exists("results/N2 level.xml"));  // a failed run saves no output
    EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt"));
}

TEST(BatchRunEndToEnd, SimulatorThatWritesNothingInJobTwoFailsItWithoutJobOnesValues) {
    DemoRun demo;
    // On its second call the simulator writes no result file but still returns 0.
    demo.SimulatorSwitches("--count-file runs.txt --on-call 2 --skip-work");
    ASSERT_EQ(demo.Run(), 1);
    const std::vector<std::string> lines = demo.Lines();
    EXPECT_TRUE(InOrder(lines, {"3 Started with Job nr. 2, low inflow, storm surge",
                                "4 Simulate finished for Job 2 with return code 0",
                                "1 The simulation of job 2 did not write the result file " +
                                    demo.Path("DEMO.lit/cmtwork/calcpnt.his")}))
        << ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
    EXPECT_EQ(CountStartingWith(lines, "3 Started with Job nr. 3"), 0);
    // Job 1 is stored and job 2 gets no folder; job 1's calcpnt.his must have left the work folder
    // so that it cannot pass for job 2's result.
    EXPECT_TRUE(demo.Exists("results/Job00001/calcpnt.his"));
    EXPECT_FALSE(demo.Exists("results/Job00002"));
    EXPECT_FALSE(demo.Exists("DEMO.lit/cmtwork/calcpnt.his"));  // job 1's file is gone, not reused
    EXPECT_FALSE(demo.Exists("results/N2 level.xml"));          // a failed run saves no output
    EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt"));
}

TEST(BatchRunEndToEnd, LargeBalanceErrorAsWarningIsASuccess) {
    DemoRun demo;
    // With this setting at -1, the return code 910 of every job is logged as a level 2 line, once
    // per job, and the run still succeeds.
    demo.SetSetting("logLargeBalanceErrorAsWarning", "-1");
    demo.SimulatorSwitches("--return-code 910");
    ASSERT_EQ(demo.Run(), 0);
    const std::vector<std::string> lines = demo.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2 Large balance error in model"), 6);
    EXPECT_EQ(CountStartingWith(lines, "1 "), 0);
    EXPECT_TRUE(demo.HasLine("4 VELDO Run Completed succesfully."));
    EXPECT_TRUE(demo.Exists("results/N2 level.xml"));
}

TEST(BatchRunEndToEnd, StaleReturnCodeFileNeverCountsAsThisRunsResult) {
    DemoRun demo;
    // A simulate.rtn holding 0 from before must not be read as this crashed run's return code; the
    // run fails, and the file is gone afterwards.
    WriteFile(demo.Path("DEMO.lit/cmtwork/simulate.rtn"), "0\r\n");
    demo.SimulatorSwitches("--crash");
    ASSERT_EQ(demo.Run(), 1);
    EXPECT_TRUE(demo.HasLine("1 The simulation crashed with error code 1 and the next message: "));
    EXPECT_FALSE(demo.Exists("DEMO.lit/cmtwork/simulate.rtn"));
}

TEST(BatchRunEndToEnd, PostModeCollectsOnlyJobOneFromTheLastResults) {
    DemoRun demo;
    // The first run simulates all six jobs, so runs.txt counts six calls, and job 6's series holds
    // seven values.
    demo.SimulatorSwitches("--count-file runs.txt");
    ASSERT_EQ(demo.Run(), 0);
    const std::vector<std::string> lastJob = SeriesValues(demo.Path("results/N2 level.xml"), 6);
    ASSERT_EQ(lastJob.size(), 7u);

    // With /post no job is simulated, so the count stays at 6; job 1's series equals job 6's
    // values from the first run, and job 2 gets seven -999.99 values.
    ASSERT_EQ(demo.Run("demo.xml", {"/post"}), 0);
    EXPECT_EQ(Counted(demo), "6\r\n");  // nothing simulated
    EXPECT_EQ(CountStartingWith(demo.Lines(), "3 Started with Job nr."), 0);
    EXPECT_TRUE(demo.HasLine("3 Running in POST mode: only retrieving results."));
    EXPECT_EQ(SeriesValues(demo.Path("results/N2 level.xml"), 1), lastJob);
    EXPECT_EQ(SeriesValues(demo.Path("results/N2 level.xml"), 2), std::vector<std::string>(7, "-999.99"));
}

TEST(BatchRunEndToEnd, LockedProjectIsTakenOver) {
    DemoRun demo;
    // Without closed.cmt the project counts as in use; the run takes it over with a warning and
    // puts closed.cmt back at the end.
    std::filesystem::remove(demo.Path("DEMO.lit/closed.cmt"));
    ASSERT_EQ(demo.Run(), 0);
    EXPECT_TRUE(
        demo.HasLine("2 Project was already in use, previous simulation probably crashed. Project "
                     "settings are corrected to continue the simulation."));
    EXPECT_TRUE(demo.HasLine("4 VELDO Run Completed succesfully."));
    EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt"));
}

TEST(BatchRunEndToEnd, ActivitiesMoveFilesAndRunTasks) {
    DemoRun demo;
    WriteFile(demo.Path("state.new"), "new state");
    WriteFile(demo.Path("state.old"), "old state");
    // The program path is quoted so that it may hold blanks; the task writes the given line to
    // task_diag.xml, and the run copies that line into its own diagnostics.
    const std::string task = "\"" VLDBATCH_SUITE_DIR
                             "/task_program\" --diag-file task_diag.xml "
                             "--diag-line \"3 Task read the forecast\"";
    // Pre-processing gets a copy with no matching file, a move and a task run; activities are
    // numbered across both blocks, so the copy added to post-processing is activity 4.
    demo.InsertIntoBatch(
        "<postProcessingActivities>",
        "<preProcessingActivities>\n"
        "<activity><action>copy</action><source>../../inbox/*.xml</source><target>../work</target></"
        "activity>\n"
        "<activity><action>move</action><source>../../state.new</source><target>../../state.old</target></"
        "activity>\n"
        "<activity><action>run</action><taskRun>" +
            task +
            "</taskRun>"
            "<taskRunDiagnosticsFile>task_diag.xml</taskRunDiagnosticsFile></activity>\n"
            "</preProcessingActivities>\n  ");
    // After the demo's own post-processing, which gathers the end state and the maps.
    demo.InsertIntoBatch("</postProcessingActivities>",
                         "<activity><action>copy</action><source>../work/calc*.his</source>"
                         "<target>../../exported</target></activity>\n  ");
    // The export target folder must exist before the post-processing copy runs.
    std::filesystem::create_directories(demo.Path("exported"));
    ASSERT_EQ(demo.Run(), 0);
    // A copy that finds no file gives a level 3 line and does not stop the run; the move, the task
    // and the jobs still follow.
    EXPECT_TRUE(
        InOrder(demo.Lines(),
                {"4 ProcessActivity 1: Copy ../../inbox/*.xml to ../work",
                 "3 Could not copy the file(s): ../../inbox/*.xml to ../work: File not found",
                 "4 ProcessActivity 2: Move ../../state.new to ../../state.old",
                 "4 ProcessActivity 3: Run " + task, "3 Task read the forecast",
                 "4 Files copied/moved/deleted succesfully.", "3 Started with Job nr. 1, " + kJobNames[0],
                 "4 ProcessActivity 4: Copy ../work/calc*.his to ../../exported"}));
    EXPECT_EQ(ReadFile(demo.Path("state.old")), "new state");
    EXPECT_FALSE(demo.Exists("state.new"));
    EXPECT_TRUE(demo.Exists("exported/calcpnt.his"));
}

TEST(BatchRunEndToEnd, BadSetupsEndTheRunWithoutACrash) {
    struct Case {
        std::string name;
        std::function<void(DemoRun&)> arrange;
        std::string line;
    };
    // Each case breaks one thing in a fresh demo: no work folder, a folder where casedesc.cmt
    // should be, or a simulator path that does not exist.
    const Case cases[] = {
        {"missing work directory", [](DemoRun& d) { std::filesystem::remove_all(d.Path("DEMO.lit/work")); },
         "1 Error occurred while preparing the files! "},
        {"unreadable case description",
         [](DemoRun& d) {
             std::filesystem::remove(d.Path("DEMO.lit/1/casedesc.cmt"));
             std::filesystem::create_directory(d.Path("DEMO.lit/1/casedesc.cmt"));
         },
         "1 Error occurred while preparing the files! "},
        {"simulator that cannot start",
         [](DemoRun& d) { d.SetSetting("SimulateCall", "/no/such/simulator"); },
         "1 The simulation crashed with error code 72 and the next message: "},
    };
    // Each case must end with status 1, its own error line, the closing line last and closed.cmt
    // in place.
    for (const Case& c : cases) {
        DemoRun demo;
        c.arrange(demo);
        ASSERT_EQ(demo.Run(), 1) << c.name;
        EXPECT_TRUE(demo.HasLine(c.line)) << c.name;
        EXPECT_TRUE(demo.Lines().back().starts_with("3 Closed with total simulation time of ")) << c.name;
        EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt")) << c.name;
    }
}

}  // namespace
}  // namespace vld
