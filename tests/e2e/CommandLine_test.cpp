// The built program as a user at a shell and a script see it: its exit status, what it prints, and the
// progress lines a person at a terminal gets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "app/ProgramInfo.h"
#include "e2e/DemoRun.h"
#include "services/ProgramVersion.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::DemoRun;

// Every file under a folder with its size and time of change, to see that nothing was touched.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
    // Keyed by path, so two snapshots compare equal only when the same files exist with the same
    // sizes and change times.
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
        }
    }
    return files;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline; a last line without one is still kept.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The text depends on whether the build has a window; the no-display case and the test of a
// display that does not answer both expect it on standard error.
const char* const kNoDisplay =
#if VLDBATCH_WITH_WINDOW
    "no display: use /batch for a run without the window, or set QT_QPA_PLATFORM\n";
#else
    "This build has no window; start it with /batch and a batch file.\n";
#endif

TEST(CommandLineEndToEnd, ExitStatusAndWhatIsPrinted) {
    struct Case {
        std::string name;
        std::function<void(DemoRun&)> arrange;
        std::vector<std::string> arguments;
        int status;
        std::string out;  // the start of standard output
        std::string err;  // all of standard error; "@" stands for the demo folder
        bool touchesNothing;
    };
    // none arranges nothing; run is the usual batch call inside the demo folder.
    const auto none = [](DemoRun&) {};
    const std::vector<std::string> run{"vldbatch.ini", "/batch", "demo.xml"};
    const std::string usage = "Usage: vldbatch ";
    const std::string version = "vldbatch " + ProgramVersion() + "\n";
    // For cases marked touchesNothing, which may only print, the whole demo folder is compared
    // before and after the call.
    const Case cases[] = {
        {"success", none, run, 0, "", "", false},
        {"simulator crash",
         [](DemoRun& d) { d.SimulatorSwitches("--count-file runs.txt --on-call 2 --crash"); }, run, 1, "", "",
         false},
        {"error line of a post-processing task",
         [](DemoRun& d) {
             // The task's diagnostics file holds a level 1 line, and the case expects that line
             // alone to make the run end with status 1.
             d.InsertIntoBatch(
                 "</postProcessingActivities>",
                 "<activity><action>run</action><taskRun>\"" VLDBATCH_SUITE_DIR
                 "/task_program\" --diag-file task.xml --diag-line \"1 Input series missing\""
                 "</taskRun><taskRunDiagnosticsFile>task.xml</taskRunDiagnosticsFile></activity>\n  ");
         },
         run, 1, "", "", false},
        {"missing ini",
         none,
         {"missing.ini", "/batch", "demo.xml"},
         2,
         "",
         "Fatal Error: defined ini file on command-line does not exist: @/missing.ini\n",
         false},
        {"missing batch",
         none,
         {"vldbatch.ini", "/batch", "missing.xml"},
         2,
         "",
         "Fatal Error: defined batch file on command-line does not exist: @/missing.xml\n",
         false},
        {"diagnostics file that cannot be started",
         [](DemoRun& d) {
             // A file named blocker takes the place of the diagnostics folder, so the path cannot
             // be opened; the backslash of the setting shows as / in the message.
             test::WriteFile(d.Path("blocker"), "a file where a folder should be");
             d.SetSetting("FloxDiagnosticsFile", "blocker\\diag.xml");
         },
         run, 2, "",
         "It is not possible to open the defined diagnostics file, the defined path does not exist: "
         "@/blocker/diag.xml\n",
         false},
        {"unreadable batch", [](DemoRun& d) { test::WriteFile(d.Path("demo.xml"), "<batch><general"); }, run,
         2, "", "", false},
        {"--help", none, {"--help"}, 0, usage, "", true},
        {"-h after the ini", none, {"vldbatch.ini", "-h"}, 0, usage, "", true},
        {"/? in a batch run", none, {"vldbatch.ini", "/batch", "demo.xml", "/?"}, 0, usage, "", true},
        {"--version", none, {"--version"}, 0, version, "", true},
        {"no display", none, {"vldbatch.ini"}, 2, "", kNoDisplay, false},
        {"time-out of zero",
         none,
         {"vldbatch.ini", "/batch", "demo.xml", "--job-timeout", "0"},
         2,
         "",
         "--job-timeout takes a whole number of seconds above 0, not \"0\"\n" + UsageLine() + "\n",
         false},
        {"negative time-out",
         none,
         {"vldbatch.ini", "/batch", "demo.xml", "--JOB-TIMEOUT", "-3"},
         2,
         "",
         "--job-timeout takes a whole number of seconds above 0, not \"-3\"\n" + UsageLine() + "\n",
         false},
        {"negative jobs at once",
         none,
         {"vldbatch.ini", "/batch", "demo.xml", "--jobs", "-1"},
         2,
         "",
         "--jobs takes a whole number of jobs at once, 0 for one per processor, not \"-1\"\n" + UsageLine() +
             "\n",
         false},
        {"jobs at once in the ini that are no number", [](DemoRun& d) { d.SetSetting("Jobs", "many"); }, run,
         2, "",
         "Fatal Error: Jobs in the ini file @/vldbatch.ini takes a whole number of jobs at once, 0 for one "
         "per "
         "processor, not \"many\"\n",
         false},
        {"time-out without a value",
         none,
         {"vldbatch.ini", "/batch", "demo.xml", "--job-timeout"},
         2,
         "",
         "--job-timeout takes a whole number of seconds above 0, not \"\"\n" + UsageLine() + "\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoRun demo;
        c.arrange(demo);
        // The error file is given an earlier line first, so the check below shows that a fatal
        // start error replaces the file's content instead of adding to it.
        test::WriteFile(demo.Path("vldbatch_error.txt"), "a line of an earlier run\r\n");
        const auto before = Snapshot(demo.dir.path());
        // The display variables are kept from the program, so no case can open a window.
        const test::ProgramOutput output = test::RunProgramCaught(
            VLDBATCH_EXE, c.arguments, demo.dir.path(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
        EXPECT_EQ(output.status, c.status);
        EXPECT_TRUE(output.out.starts_with(c.out)) << output.out;
        // Each @ of the expected text becomes the demo folder path.
        EXPECT_EQ(output.err, std::regex_replace(c.err, std::regex("@"), demo.dir.path().string()));
        // Cases with an empty err are not checked against the error file.
        if (c.touchesNothing) {
            EXPECT_EQ(Snapshot(demo.dir.path()), before);
        } else if (!c.err.empty()) {
            // A fatal start error is also the only line of the error file of the start directory.
            EXPECT_EQ(test::ReadFile(demo.Path("vldbatch_error.txt")),
                      std::regex_replace(output.err, std::regex("\n"), "\r\n"));
        }
    }
}

#if VLDBATCH_WITH_WINDOW
// A display that is named but has no server behind it: the window's library would abort the program.
TEST(CommandLineEndToEnd, ADisplayThatDoesNotAnswerEndsWithStatusTwo) {
    DemoRun demo;
    // DISPLAY is changed for the whole test process, so its earlier value is kept and put back
    // right after the run, before any check.
    const char* previous = std::getenv("DISPLAY");
    const std::string kept = previous ? previous : "";
    // :99 names a display that the program is expected to find no server for.
    setenv("DISPLAY", ":99", 1);
    const test::ProgramOutput output = test::RunProgramCaught(VLDBATCH_EXE, {"vldbatch.ini"}, demo.dir.path(),
                                                              {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    previous ? setenv("DISPLAY", kept.c_str(), 1) : unsetenv("DISPLAY");
    EXPECT_EQ(output.status, 2);
    EXPECT_EQ(output.err, kNoDisplay);
    EXPECT_EQ(test::ReadFile(demo.Path("vldbatch_error.txt")),
              std::regex_replace(output.err, std::regex("\n"), "\r\n"));
}
#endif

TEST(CommandLineEndToEnd, UsageTextListsTheExitStatuses) {
    const test::TempDir dir;
    // Runs in an empty temporary folder, so --help needs neither an ini nor a batch file.
    const std::string usage = test::RunProgramCaught(VLDBATCH_EXE, {"--help"}, dir.path()).out;
    // Each exit status 0, 1 and 2 must start its own line of the usage text.
    for (const char* status : {"\n  0  every step succeeded\n", "\n  1  the run failed: ",
                               "\n  2  the command line, the ini file or the batch file cannot be used"}) {
        EXPECT_NE(usage.find(status), std::string::npos) << status;
    }
}

TEST(CommandLineEndToEnd, ProgressLinesOnlyAtATerminal) {
    // A duration is digits, a dot, one decimal and then s.
    const std::string took = " [0-9]+\\.[0-9] s";
    struct Case {
        std::string simulatorSwitches;
        std::vector<std::string> lines;  // patterns
    };
    // Each pattern must match one whole output line, and the number of lines must match too.
    const Case cases[] = {
        {"",
         {"job 1/6 low inflow, normal sea: ok in" + took, "job 2/6 low inflow, storm surge: ok in" + took,
          "job 3/6 mid inflow, normal sea: ok in" + took, "job 4/6 mid inflow, storm surge: ok in" + took,
          "job 5/6 high inflow, normal sea: ok in" + took, "job 6/6 high inflow, storm surge: ok in" + took,
          "6 jobs, 0 failed, total time" + took}},
        {"--count-file runs.txt --on-call 2 --crash",
         {"job 1/6 low inflow, normal sea: ok in" + took,
          "job 2/6 low inflow, storm surge: crashed with code 1",
          "6 jobs, 1 failed, 4 not run, total time" + took}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.simulatorSwitches);
        DemoRun atTerminal;
        atTerminal.SimulatorSwitches(c.simulatorSwitches);
        // At a terminal the program prints one line per finished or failed job and a total line.
        const test::ProgramOutput shown = test::RunProgramAtTerminal(
            VLDBATCH_EXE, {"vldbatch.ini", "/batch", "demo.xml"}, atTerminal.dir.path());
        const std::vector<std::string> lines = LinesOf(shown.out);
        ASSERT_EQ(lines.size(), c.lines.size()) << shown.out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(std::regex_match(lines[i], std::regex(c.lines[i]))) << lines[i];
        }

        // The same run with its output caught prints nothing on either stream but must end with
        // the same status.
        DemoRun toFile;
        toFile.SimulatorSwitches(c.simulatorSwitches);
        const test::ProgramOutput logged =
            test::RunProgramCaught(VLDBATCH_EXE, {"vldbatch.ini", "/batch", "demo.xml"}, toFile.dir.path());
        EXPECT_EQ(logged.status, shown.status);
        EXPECT_EQ(logged.err, "");
        EXPECT_EQ(logged.out, "");
    }
}

}  // namespace
}  // namespace vld
