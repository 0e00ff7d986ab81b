// The replace call, OpenMI runner, task program and call recorder, run as VldBatch starts them.
#include <gtest/gtest.h>

#include <filesystem>

#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class StandInProgramsTest : public ::testing::Test {
  protected:
    // Runs a program from the suite's build directory with the temporary directory as its working
    // directory, so relative names in its arguments land there.
    int Run(const std::string& program, const std::vector<std::string>& arguments) {
        return test::RunProgram(std::string(VLDBATCH_SUITE_DIR) + "/" + program, arguments,
                                dir.path().string());
    }
    // The lines VldBatch takes over from a program's diagnostics file.
    std::vector<std::pair<int, std::string>> AppendedLines(const std::string& file, bool& errorsFound) {
        // Takes the lines over as VldBatch does: the diagnostics start their own file, AppendFile
        // adds the program's lines and sets errorsFound, and any message box goes to sink.
        Reporter messages(sink);
        clsXMLFloxDiagnostics diagnostics(messages);
        diagnostics.Start(dir.file("own.xml"), true);
        diagnostics.AppendFile(dir.file(file), errorsFound);
        std::vector<std::pair<int, std::string>> lines;
        // The pairs keep the order in which the diagnostics hold the lines.
        for (const clsXMLFloxDiagnostics::Line& line : diagnostics.Lines()) {
            lines.emplace_back(line.level, line.text);
        }
        return lines;
    }

    test::TempDir dir;
    test::RecordingSink sink;
};

TEST_F(StandInProgramsTest, ReplaceCallRecordsItsCallsAndChecksTheCaseDescription) {
    // Without casedesc.cmt the exit status is still 0; the failure shows only as code 2 in the
    // return file.
    EXPECT_EQ(Run("replace_call", {"--return-file", "cmt.rtn", "--log", "cmt.log", "/case", "a b"}), 0);
    EXPECT_EQ(ReadFile(dir.file("cmt.rtn")), "2 Case description not found: casedesc.cmt\r\n");

    WriteFile(dir.file("casedesc.cmt"), "#case\r\n");
    EXPECT_EQ(Run("replace_call", {"--return-file", "cmt.rtn", "--log", "cmt.log"}), 0);
    EXPECT_EQ(ReadFile(dir.file("cmt.rtn")), "0\r\n");
    // Each call appends its arguments joined by spaces, quoting one that contains a space.
    EXPECT_EQ(ReadFile(dir.file("cmt.log")),
              "--return-file cmt.rtn --log cmt.log /case \"a b\"\r\n--return-file cmt.rtn --log cmt.log\r\n");
}

TEST_F(StandInProgramsTest, RecordCallAppendsOneLinePerCall) {
    // An empty argument is logged as "" so it stays visible.
    EXPECT_EQ(Run("record_call", {"--log", "views.log", "C:\\runs\\tmpHis.his", ""}), 0);
    EXPECT_EQ(Run("record_call", {"--log", "views.log", "/open", "vldbatch.wvc"}), 0);
    EXPECT_EQ(ReadFile(dir.file("views.log")),
              "--log views.log C:\\runs\\tmpHis.his \"\"\r\n--log views.log /open vldbatch.wvc\r\n");
}

TEST_F(StandInProgramsTest, OpenMiRunnerReportsTheRunEndInItsDiagnostics) {
    WriteFile(dir.file("model.opr"),
              "<openmi><runproperties triggerinvoke=\"2009/01/02 00:00:00\"/></openmi>");
    // The runner's own level-3 line with the triggerinvoke time comes first, then the given line;
    // its <, > and quotes must come back unchanged.
    EXPECT_EQ(Run("openmi_runner", {"--opr", "model.opr", "--diag-file", "diag/openmi.xml", "--diag-line",
                                    "2 Coupling <slow> \"late\"", "--return-file", "omi.rtn"}),
              0);
    EXPECT_EQ(ReadFile(dir.file("omi.rtn")), "0\r\n");
    // Starts true to show that AppendFile clears it when no level-1 line arrives.
    bool errorsFound = true;
    EXPECT_EQ(AppendedLines("diag/openmi.xml", errorsFound),
              (std::vector<std::pair<int, std::string>>{{3, "OpenMI run until 2009/01/02 00:00:00"},
                                                        {2, "Coupling <slow> \"late\""}}));
    EXPECT_FALSE(errorsFound);
    // Nothing from this file raises a message box.
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(StandInProgramsTest, OpenMiRunnerReportsThePeriodOfTheRtcRuntimeFile) {
    // The spaces around = in the start time's attribute must still be read.
    WriteFile(dir.file("runtime.xml"),
              "<rtc>\r\n<userDefined>\r\n<startDate date=\"2005-01-01\" time = \"00:00:00\"/>\r\n"
              "<endDate date=\"2005-01-03\" time=\"06:00:00\"/>\r\n</userDefined>\r\n</rtc>\r\n");
    // An unreadable runtime file gives a single level-1 line naming it, and the exit status stays
    // 0.
    for (const auto& [file, line] : std::vector<std::pair<std::string, std::pair<int, std::string>>>{
             {"runtime.xml", {3, "RTC runtime from 2005-01-01 00:00:00 to 2005-01-03 06:00:00"}},
             {"none.xml", {1, "RTC runtime file cannot be read: none.xml"}}}) {
        EXPECT_EQ(Run("openmi_runner", {"--rtc-runtime", file, "--diag-file", "openmi.xml"}), 0);
        bool errorsFound = false;
        EXPECT_EQ(AppendedLines("openmi.xml", errorsFound), (std::vector<std::pair<int, std::string>>{line}));
    }
}

TEST_F(StandInProgramsTest, TaskProgramMovesFilesAndLeavesErrorLines) {
    WriteFile(dir.file("input.txt"), "series");
    // Exit code 3 comes back as the status, and the level-1 line sets errorsFound.
    EXPECT_EQ(Run("task_program", {"--touch", "started.flag", "--copy-from", "input.txt", "--copy-to",
                                   "output.txt", "--diag-file", "task.xml", "--diag-line", "3 Converted",
                                   "--diag-line", "1 Series missing", "--exit-code", "3"}),
              3);
    EXPECT_TRUE(fs::exists(dir.file("started.flag")));
    EXPECT_EQ(ReadFile(dir.file("output.txt")), "series");
    bool errorsFound = false;
    EXPECT_EQ(AppendedLines("task.xml", errorsFound),
              (std::vector<std::pair<int, std::string>>{{3, "Converted"}, {1, "Series missing"}}));
    EXPECT_TRUE(errorsFound);
}

TEST_F(StandInProgramsTest, TaskProgramReportsAFailedCopy) {
    EXPECT_EQ(
        Run("task_program", {"--copy-from", "missing.txt", "--copy-to", "out.txt", "--return-file", "t.rtn"}),
        0);
    // A failed copy gives code 4 in the return file with exit status 0; only the start of the
    // message is compared.
    EXPECT_EQ(ReadFile(dir.file("t.rtn")).substr(0, 34), "4 Could not copy missing.txt to ou");
}

}  // namespace
}  // namespace vld
