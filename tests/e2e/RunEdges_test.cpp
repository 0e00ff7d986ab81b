// Runs the demo with the built program on batches and settings at the edges of what a run takes: no
// jobs, names that would climb out of their folder, work folders that are the project itself, program
// paths with blanks and a return-code file that cannot be removed.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/DemoRun.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::DemoRun;
using test::ReadFile;
using test::WriteFile;

// Replaces the first occurrence of from in the demo batch.
void ReplaceInBatch(DemoRun& demo, const std::string& from, const std::string& to) {
    // If from is absent, find gives npos and replace throws std::out_of_range, which ends the
    // test.
    std::string batch = ReadFile(demo.Path("demo.xml"));
    batch.replace(batch.find(from), from.size(), to);
    WriteFile(demo.Path("demo.xml"), batch);
}

// Takes the element that starts with the tag, up to its end tag, out of the demo batch.
void RemoveFromBatch(DemoRun& demo, const std::string& tag) {
    // Erases from the first opening tag through the first closing tag, tags included. For example,
    // "<jobs>...</jobs>" disappears whole.
    std::string batch = ReadFile(demo.Path("demo.xml"));
    const std::size_t begin = batch.find("<" + tag + ">");
    const std::string end = "</" + tag + ">";
    batch.erase(begin, batch.find(end) + end.size() - begin);
    WriteFile(demo.Path("demo.xml"), batch);
}

// Counts the diagnostics lines that begin with start. The leading digit of each searched prefix is
// part of the line as written.
int CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.starts_with(start); }));
}

// With neither parameter sets nor jobs, the base case runs once as job 1. Only its result folder
// exists, and the export is still written.
TEST(RunEdgesEndToEnd, BatchWithoutParameterSetsRunsTheBaseCaseOnce) {
    DemoRun demo;
    RemoveFromBatch(demo, "parameters");
    RemoveFromBatch(demo, "jobs");
    ASSERT_EQ(demo.Run(), 0);
    const std::vector<std::string> lines = demo.Lines();
    EXPECT_EQ(CountStartingWith(lines, "4 Started with Job nr. "), 1);
    EXPECT_TRUE(demo.HasLine("4 Simulate finished for Job 1 with return code 0"));
    EXPECT_TRUE(demo.Exists("results/Job00001/calcpnt.his"));
    EXPECT_FALSE(demo.Exists("results/Job00002"));
    EXPECT_TRUE(demo.Exists("results/N2 level.xml"));
}

// Parameters without any job fail the run with exit 1 and write no export, but the case manager is
// still closed.
TEST(RunEdgesEndToEnd, BatchWithoutJobsIsAFailedRun) {
    DemoRun demo;
    RemoveFromBatch(demo, "jobs");
    ASSERT_EQ(demo.Run(), 1);
    const std::vector<std::string> lines = demo.Lines();
    EXPECT_TRUE(demo.HasLine("1 The batch holds no jobs: nothing was run."));
    EXPECT_EQ(CountStartingWith(lines, "4 Started with Job nr. "), 0);
    EXPECT_FALSE(demo.Exists("results/N2 level.xml"));
    EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt"));
}

// The climbing name keeps its text inside the exported file. Its file name becomes "__x" inside
// results, and no x.xml appears beside the project.
TEST(RunEdgesEndToEnd, ExportLocationThatClimbsLandsInsideTheOutputFolder) {
    DemoRun demo;
    ReplaceInBatch(demo, "<exportLocationId>N2 level</exportLocationId>",
                   "<exportLocationId>../x</exportLocationId>");
    ASSERT_EQ(demo.Run(), 0);
    EXPECT_TRUE(demo.Exists("results/__x.xml"));
    EXPECT_FALSE(demo.Exists("x.xml"));
    EXPECT_NE(ReadFile(demo.Path("results/__x.xml")).find("<locationId>../x</locationId>"),
              std::string::npos);
    EXPECT_TRUE(
        demo.HasLine("2 Output definition 1: the export location '../x' cannot be a file name as it "
                     "stands, its files are named '__x'"));
}

// Four combinations, each on a fresh demo. Clearing of work folders is switched on, so a run that
// went ahead would clear the project folder. Start must stop with status 2, report to stderr and
// the error file, leave the case manager files in place and create no results.
TEST(RunEdgesEndToEnd, WorkFolderThatIsTheProjectItselfIsRefusedAtStart) {
    for (const std::string key : {"CmtWorkDir", "WorkDir"}) {
        for (const std::string value : {"", "."}) {
            DemoRun demo;
            demo.SetSetting(key, value);
            demo.SetSetting("ClearWorkingDirectories", "-1");
            // RunProgramCaught keeps stderr, so the fatal line can be checked there as well as in
            // vldbatch_error.txt.
            const test::ProgramOutput run = test::RunProgramCaught(
                VLDBATCH_EXE, {"vldbatch.ini", "/batch", "demo.xml"}, demo.dir.path().string());
            const std::string line =
                "Fatal Error: " + key + " in the ini file " + demo.Path("vldbatch.ini") +
                " is empty or \".\": the work directory would be the project folder itself";
            EXPECT_EQ(run.status, 2) << key << "=" << value;
            EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
            EXPECT_NE(ReadFile(demo.Path("vldbatch_error.txt")).find(line), std::string::npos);
            for (const char* file : {"caselist.cmt", "casedraw.cmt", "descprot.cmt", "closed.cmt"}) {
                EXPECT_TRUE(demo.Exists(std::string("DEMO.lit/") + file))
                    << key << "=" << value << " " << file;
            }
            EXPECT_FALSE(demo.Exists("results"));
        }
    }
}

// The two suite programs are linked into a folder whose name holds a blank, and the calls name
// them without quotes. The full run must still finish job 6 and log no level-1 line.
TEST(RunEdgesEndToEnd, UnquotedProgramPathsWithBlanksRun) {
    DemoRun demo;
    const fs::path suite = demo.dir.path() / "suite programs";
    fs::create_directories(suite);
    for (const char* program : {"demo_simulator", "replace_call"}) {
        fs::create_symlink(fs::path(VLDBATCH_SUITE_DIR) / program, suite / program);
    }
    demo.SetSetting("SimulateCall", (suite / "demo_simulator").string() + " --return-file simulate.rtn");
    demo.SetSetting("CmtVervangCall", (suite / "replace_call").string() + " --return-file replace.rtn");
    // The diagnostics file is printed on failure to show which call broke.
    ASSERT_EQ(demo.Run(), 0) << ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
    EXPECT_TRUE(demo.Exists("results/Job00006/calcpnt.his"));
    EXPECT_EQ(CountStartingWith(demo.Lines(), "1 "), 0);
}

// A folder holding a subfolder sits where the return-code file goes, so it cannot be deleted
// before the simulation. The program is then not started, the job is reported as crashed, the run
// stops before job 2 and exits with 1.
TEST(RunEdgesEndToEnd, ReturnCodeFileThatCannotBeRemovedFailsTheJob) {
    DemoRun demo;
    fs::create_directories(demo.dir.path() / "DEMO.lit/cmtwork/simulate.rtn/held");
    ASSERT_EQ(demo.Run(), 1);
    const std::vector<std::string> lines = demo.Lines();
    EXPECT_TRUE(
        demo.HasLine("1 Could not delete the return-code file simulate.rtn before the run, so this "
                     "program was not started: " +
                     demo.Setting("SimulateCall")));
    EXPECT_TRUE(demo.HasLine("1 The simulation crashed with error code 72 and the next message: "));
    EXPECT_EQ(CountStartingWith(lines, "3 Started with Job nr. 2"), 0);
    EXPECT_TRUE(demo.Exists("DEMO.lit/closed.cmt"));
}

}  // namespace
}  // namespace vld
