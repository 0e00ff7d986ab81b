#include "platform/Process.h"

#include <gtest/gtest.h>

#include <set>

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
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
    }
}

TEST(ProcessTest, UnquotedProgramPathWithBlanksIsFoundByItsPrefixes) {
    const std::set<std::string> programs{R"(C:\Program Files\Veldo\sim.exe)", R"(C:\Program Files\Veldo\sim)",
                                         "/opt/your suite/sim", "/opt/my", "run"};
    const IsProgramFile isProgram = [&](const std::string& path) { return programs.count(path) != 0; };
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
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
    ASSERT_TRUE(SystemProcessLauncher().Start(
        test::SuiteStubCommand("--args-file \"" + argsFile + "\" \"a b\" $(x) ;z *"), 1, process, error))
        << error;
    std::vector<Process> running{process};
    while (!SystemProcessLauncher().WaitForAll(running, std::chrono::milliseconds(250))) {
    }
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(test::ReadFile(argsFile), "--args-file\n" + argsFile + "\na b\n$(x)\n;z\n*\n");
}

TEST(ProcessTest, MissingProgramCannotStart) {
    Process process;
    std::string error;
    EXPECT_FALSE(SystemProcessLauncher().Start("/no/such/program arg", 1, process, error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(SystemProcessLauncher().Start("   ", 1, process, error));
    EXPECT_EQ(error, "The command line names no program");
}

}  // namespace
}  // namespace vld::platform
