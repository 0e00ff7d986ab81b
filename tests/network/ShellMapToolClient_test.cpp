// The map tool's client as calls of the stand-in map tool: version, opens, the one save call and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Failure.h"
#include "network/ShellMapToolClient.h"
#include "network/clsWevlon.h"
#include "services/Reporter.h"
#include "services/RunObserver.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// network.sob lists network.st by its quoted full path, and network.st holds one structure, so the
// saved network can be compared exactly.
class ShellMapToolClientTest : public ::testing::Test {
  protected:
    ShellMapToolClientTest() {
        test::WriteFile(dir.file("network.sob"), "list\r\n\"" + dir.file("network.st") + "\"\r\n");
        test::WriteFile(dir.file("network.st"), "STRU id 'R2_dam' nm 'dam' stru\r\n");
    }

    ShellMapToolClient Client(const std::string& switches = "") {
        const std::string call = std::string(VLDBATCH_SUITE_DIR) + "/map_tool --log \"" +
                                 dir.file("map.log") + "\" --return-file \"" + dir.file("map.rtn") + "\" " +
                                 switches;
        return ShellMapToolClient(messages, observer, {call, dir.file("map.rtn")});
    }

    std::string Log() const { return test::ReadFile(dir.file("map.log")); }

    test::TempDir dir;
    test::RecordingSink sink;
    Reporter messages{sink};
    RunObserver observer;
};

// Each open is checked by a call of its own. The save is then one call carrying the startup path,
// the ini, every opened file and the target, in that order.
TEST_F(ShellMapToolClientTest, VersionOpensAndOneSaveCallWithEveryOpenedFile) {
    ShellMapToolClient client = Client("--version 4.1.2");
    EXPECT_EQ(client.Version(), "4.1.2");
    EXPECT_TRUE(client.OpenFile(dir.file("network.sob")));
    client.SetStartUpPath(dir.file("cmt work"));
    client.SetWevlonProjectIniFile(dir.file("wvnmerd.ini"));
    EXPECT_TRUE(client.SaveFile(dir.file("network.ntw")));
    const std::string log = Log();
    EXPECT_NE(log.find("/version"), std::string::npos) << log;
    EXPECT_NE(log.find("/open " + dir.file("network.sob")), std::string::npos) << log;
    // The startup path, which has a space, appears quoted, while the ini, open and save paths do
    // not.
    EXPECT_NE(log.find("/startup \"" + dir.file("cmt work") + "\" /ini " + dir.file("wvnmerd.ini") +
                       " /open " + dir.file("network.sob") + " /save " + dir.file("network.ntw")),
              std::string::npos)
        << log;
    // The tool's network names each opened list file and the structure found through it.
    EXPECT_EQ(test::ReadFile(dir.file("network.ntw")), "FILE network.sob\r\nSTRU R2_dam\r\n");
}

TEST_F(ShellMapToolClientTest, FailingOpensAndSavesAreFalse) {
    // Refusing an open, and an absent file, both give false.
    EXPECT_FALSE(Client("--fail-open network.sob").OpenFile(dir.file("network.sob")));
    EXPECT_FALSE(Client().OpenFile(dir.file("absent.sob")));
    ShellMapToolClient failing = Client("--fail-save");
    EXPECT_TRUE(failing.OpenFile(dir.file("network.sob")));
    // The open succeeded, but a refused save gives false and leaves no network.ntw.
    EXPECT_FALSE(failing.SaveFile(dir.file("network.ntw")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("network.ntw")));
}

TEST_F(ShellMapToolClientTest, AnEmptyCallIsErrorFourHundredTwentyNine) {
    try {
        // A call of only whitespace is refused when the client is built, with Failure number 429.
        ShellMapToolClient client(messages, observer, {" ", dir.file("map.rtn")});
        FAIL() << "created";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number, 429);
    }
}

TEST_F(ShellMapToolClientTest, TheNetworkSaveWithTheStandInToolTooOld) {
    test::WriteFile(dir.file("wvnmerd.ini"), "[x]\r\n");
    std::filesystem::create_directory(dir.file("work"));
    test::WriteFile(dir.file("work/network.sob"), "list\r\n");
    WevlonSettings settings{dir.file("work"), dir.file("wvnmerd.ini"), dir.file("vldbatch.ini"),
                            dir.file("cmt")};
    // clsWevlon builds its client through this factory and checks its version first, so the old
    // version stops the save before any file is opened.
    clsWevlon wevlon(messages, settings,
                     [this] { return std::make_unique<ShellMapToolClient>(Client("--version 3.15.0")); });
    std::string message;
    EXPECT_FALSE(wevlon.UpdateNetworkNtw(false, message));
    EXPECT_EQ(message,
              "Current version of WEVLON.EXE is too old, at least version 4.0.984 should be used. Current "
              "version is "
              "3.15.0");
}

}  // namespace
}  // namespace vld
