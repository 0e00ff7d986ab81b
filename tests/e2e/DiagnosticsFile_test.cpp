// The diagnostics file of a command-line run when the batch names one that cannot be started: the log
// goes on in the file the run started with and the run says so.
#include <gtest/gtest.h>

#include "e2e/DemoRun.h"

namespace vld {
namespace {

using test::DemoRun;

TEST(DiagnosticsFileEndToEnd, UnstartableBatchFileKeepsTheLogInTheCurrentFile) {
    DemoRun demo;
    test::WriteFile(demo.Path("blocker"), "a file where the batch wants a folder");
    demo.InsertIntoBatch(
        "<clearWorkingDirectories>",
        "<floxDiagnosticsFile>blocker/logs/batch_diagnostics.xml</floxDiagnosticsFile>\n    ");
    const test::ProgramOutput run = test::RunProgramCaught(
        VLDBATCH_EXE, {"vldbatch.ini", "/batch", "demo.xml"}, demo.dir.path().string());

    EXPECT_EQ(run.status, 1) << "a level-1 line was written";
    EXPECT_NE(
        run.err.find("It is not possible to open the defined diagnostics file, the defined path does not "
                     "exist: " +
                     demo.Path("blocker/logs/batch_diagnostics.xml")),
        std::string::npos)
        << run.err;
    const std::vector<std::string> lines = demo.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "3 Started");
    EXPECT_TRUE(demo.HasLine("1 The diagnostic file defined in the file " + demo.Path("demo.xml") +
                             " cannot be started: " + demo.Path("blocker/logs/batch_diagnostics.xml") +
                             "; the lines stay in " + demo.Path("diagnostics/vldbatch_diagnostics.xml")));
    EXPECT_TRUE(demo.HasLine("3 Started with Job nr. 6, high inflow, storm surge"));
    EXPECT_TRUE(lines.back().starts_with("3 Closed with total simulation time of ")) << lines.back();
    EXPECT_TRUE(demo.Exists("results/Job00006/calcpnt.his")) << "the run went on";
}

}  // namespace
}  // namespace vld
