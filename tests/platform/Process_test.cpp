/*
 * Tests two things. First, splitting a command line into program and arguments by Windows quoting
 * rules, where an unquoted program path with blanks can be taken whole when a predicate accepts
 * one of its prefixes. Second, starting, waiting for and ending programs through
 * SystemProcessLauncher. Start fills a Process whose id is the system process id. WaitForAll and
 * WaitForAny drop ended programs from the vector they are given and report whether the wait was
 * met before the time-out. EndAll ends the rest and empties the vector. Once
 * CatchTerminationSignals runs, a termination signal is recorded, can be read through
 * TerminationSignal and TerminationHandle, and cuts any wait short.
 */
#include "platform/Process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <set>

#include "platform/TerminationSignals.h"
#include "support/SuiteStub.h"
#include "support/TempDir.h"

namespace vld::platform {
namespace {

TEST(ProcessTest, SplitCommandLineFollowsWindowsQuoting) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  prog\t x  ", {"prog", "x"}},
        {"", {}},
        {"   ", {}},
        {R"("C:\Program Files\sim.exe" "a b" c)", {R"(C:\Program Files\sim.exe)", "a b", "c"}},
        {R"(C:\veldo\sim.exe C:\cases\1\ "d\\")", {R"(C:\veldo\sim.exe)", R"(C:\cases\1\)", R"(d\)"}},
        {R"(prog \"x\" \\\"y)", {"prog", R"("x")", R"(\"y)"}},
        {R"(prog "a ""b"" c" "")", {"prog", R"(a "b" c)", ""}},
        {R"(prog a"b c"d 'single quoted')", {"prog", "ab cd", "'single", "quoted'"}},
        {R"(prog ; rm -rf x | y $(z) `w` > out)",
         {"prog", ";", "rm", "-rf", "x", "|", "y", "$(z)", "`w`", ">", "out"}},
        {R"("unterminated program a)", {"unterminated program a"}},
        {R"(prog "unterminated arg)", {"prog", "unterminated arg"}},
    };
    // With no predicate, an unquoted blank always ends a word, even inside the program path.
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
    }
}

TEST(ProcessTest, UnquotedProgramPathWithBlanksIsFoundByItsPrefixes) {
    const std::set<std::string> programs{R"(C:\Program Files\Veldo\sim.exe)", R"(C:\Program Files\Veldo\sim)",
                                         "/opt/your suite/sim", "/opt/my", "run"};
    // Only the exact paths in the set count as program files.
    const IsProgramFile isProgram = [&](const std::string& path) { return programs.count(path) != 0; };
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // For an unquoted first word, prefixes ending before a blank are tried from the shortest, and
    // the first one accepted becomes the program: "/opt/my suite/sim" stops at "/opt/my", and
    // "/opt/your suite/sim" goes on past the rejected "/opt/your". With no accepted prefix, as for
    // "/opt/other", the line splits at each blank. A quoted program is taken as quoted even when
    // it is not in the set, like "...sim x".
    const Case cases[] = {
        {R"(C:\Program Files\Veldo\sim.exe case.ini)", {R"(C:\Program Files\Veldo\sim.exe)", "case.ini"}},
        {"/opt/your suite/sim  --return-file \"a b\"", {"/opt/your suite/sim", "--return-file", "a b"}},
        {"/opt/my suite/sim", {"/opt/my", "suite/sim"}},  // the shortest program path wins
        {"/opt/other suite/sim x", {"/opt/other", "suite/sim", "x"}},
        {"run as is", {"run", "as", "is"}},
        {"sim.exe \"C:\\Program Files\\Veldo\\sim.exe\"", {"sim.exe", R"(C:\Program Files\Veldo\sim.exe)"}},
        {R"("C:\Program Files\Veldo\sim" x)", {R"(C:\Program Files\Veldo\sim)", "x"}},
        {R"("C:\Program Files\Veldo\sim x")", {R"(C:\Program Files\Veldo\sim x)"}},
        {"C:\\Program Files\\Veldo\\sim", {R"(C:\Program Files\Veldo\sim)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line, isProgram), c.words) << c.line;
    }
}

TEST(ProcessTest, StartsWithoutShellAndPassesArgumentsAsSplit) {
    test::TempDir dir;
    const std::string argsFile = dir.file("args.txt");
    Process process;
    std::string error;
    // The expected file holds one argument per line, showing that $(x), ;z and * arrived unchanged
    // and the quoted "a b" arrived as one argument, so no shell expanded anything.
    ASSERT_TRUE(SystemProcessLauncher().Start(
        test::SuiteStubCommand("--args-file \"" + argsFile + "\" \"a b\" $(x) ;z *"), 1, process, error))
        << error;
    std::vector<Process> running{process};
    // The loop waits in 250 ms turns until WaitForAll reports every program ended.
    while (!SystemProcessLauncher().WaitForAll(running, std::chrono::milliseconds(250))) {
    }
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(test::ReadFile(argsFile), "--args-file\n" + argsFile + "\na b\n$(x)\n;z\n*\n");
}

// A wait for any program returns when the first ends, leaving the others running.
TEST(ProcessTest, WaitForAnyReturnsWhenTheFirstEnds) {
    Process quick;
    Process slow;
    std::string error;
    ASSERT_TRUE(SystemProcessLauncher().Start("sleep 0.1", 0, quick, error)) << error;
    ASSERT_TRUE(SystemProcessLauncher().Start("sleep 60", 0, slow, error)) << error;
    // slow is listed first, so the ended quick program is removed from behind it and slow stays at
    // index 0.
    std::vector<Process> running{slow, quick};
    EXPECT_TRUE(SystemProcessLauncher().WaitForAny(running, std::chrono::minutes(1)));
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].id, slow.id);
    // Only the 60-second sleep is left, so a 50 ms wait reports false and keeps it in the list;
    // EndAll then ends it so the test leaves nothing running.
    EXPECT_FALSE(SystemProcessLauncher().WaitForAny(running, std::chrono::milliseconds(50)));
    SystemProcessLauncher().EndAll(running);
}

// A program leads a process group of its own, so ending it ends what it started too; a program named
// without a path is found on PATH.
TEST(ProcessTest, EndAllEndsTheProgramsAndTheirGroups) {
    Process program;
    Process fromPath;
    std::string error;
    ASSERT_TRUE(SystemProcessLauncher().Start(test::SuiteStubCommand("--delay-ms 60000"), 0, program, error))
        << error;
    ASSERT_TRUE(SystemProcessLauncher().Start("sleep 60", 0, fromPath, error)) << error;
    // A process group id equal to the process id means each started program leads its own group.
    EXPECT_EQ(getpgid(program.id), program.id);
    EXPECT_EQ(getpgid(fromPath.id), fromPath.id);
    std::vector<Process> running{program, fromPath};
    SystemProcessLauncher().EndAll(running);
    EXPECT_TRUE(running.empty());
    // kill with signal 0 only checks that the id exists. -1 means the process is gone, which needs
    // it both ended and reaped, because an unreaped child would still be found.
    EXPECT_EQ(kill(program.id, 0), -1);  // ended and reaped
    EXPECT_EQ(kill(fromPath.id, 0), -1);
}

// A termination signal is noted instead of ending the program, and a wait for programs ends at once;
// one ignored at start (nohup) stays ignored. Each case runs in a child process, which the signal would
// otherwise end.
TEST(ProcessTest, TerminationSignalIsNotedAndEndsTheWait) {
    // Runs in the child that EXPECT_EXIT makes. It exits 0 only if four things hold: the raised
    // signal was recorded, the handle was readable at once, the five-minute wait returned without
    // all programs ending, and the stub was still in the list.
    const auto noted = [](int signal) {
        CatchTerminationSignals();
        Process program;
        std::string error;
        SystemProcessLauncher().Start(test::SuiteStubCommand("--delay-ms 60000"), 0, program, error);
        std::raise(signal);
        pollfd wake{TerminationHandle(), POLLIN, 0};
        const bool woken = poll(&wake, 1, 0) == 1;
        std::vector<Process> running{program};
        const bool allEnded = SystemProcessLauncher().WaitForAll(running, std::chrono::minutes(5));
        const bool stillThere = running.size() == 1;
        SystemProcessLauncher().EndAll(running);
        // _Exit ends the child without atexit handlers, and the exit code carries the result back
        // to EXPECT_EXIT.
        std::_Exit(TerminationSignal() == signal && woken && !allEnded && stillThere ? 0 : 1);
    };
    const auto ignoredAtStart = [] {
        // SIGHUP is ignored before catching starts, as nohup leaves it. Catching must keep it
        // ignored, so the raise records nothing and the handle stays unreadable.
        std::signal(SIGHUP, SIG_IGN);
        CatchTerminationSignals();
        std::raise(SIGHUP);
        pollfd wake{TerminationHandle(), POLLIN, 0};
        std::_Exit(TerminationSignal() == 0 && poll(&wake, 1, 0) == 0 ? 0 : 1);
    };
    EXPECT_EXIT(noted(SIGTERM), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(noted(SIGINT), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(noted(SIGHUP), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ignoredAtStart(), ::testing::ExitedWithCode(0), "");
}

TEST(ProcessTest, MissingProgramCannotStart) {
    Process process;
    std::string error;
    EXPECT_FALSE(SystemProcessLauncher().Start("/no/such/program arg", 1, process, error));
    // The error is the system's message text for a missing file.
    EXPECT_EQ(error, "No such file or directory");
    // A line of blanks splits into no words, so there is no program to start.
    EXPECT_FALSE(SystemProcessLauncher().Start("   ", 1, process, error));
    EXPECT_EQ(error, "The command line names no program");
}

}  // namespace
}  // namespace vld::platform
