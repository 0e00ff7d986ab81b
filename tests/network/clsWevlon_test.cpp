// The map tool's network save and the grid look-ups of clsWevlon, with a client that records its calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Failure.h"
#include "network/clsWevlon.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// ClientLog is shared by the test and every FakeClient built from it. It sets the version
// reported, the file name whose open fails and whether saving fails, and collects each call in
// order.
struct ClientLog {
    std::string version = "4.0.984";
    std::string failOpen;
    bool failSave = false;
    std::vector<std::string> calls;
};

// Opens and saves are logged by file name only, and the startup path and ini by full path.
class FakeClient : public MapToolClient {
  public:
    explicit FakeClient(ClientLog& log) : log_(log) {}
    std::string Version() override {
        log_.calls.push_back("version");
        return log_.version;
    }
    void SetStartUpPath(const std::string& path) override { log_.calls.push_back("startup " + path); }
    void SetWevlonProjectIniFile(const std::string& path) override { log_.calls.push_back("ini " + path); }
    bool OpenFile(const std::string& path) override {
        log_.calls.push_back("open " + std::filesystem::path(path).filename().string());
        // The open fails only for the file whose name matches failOpen, so with failOpen empty
        // every open succeeds.
        return std::filesystem::path(path).filename() != log_.failOpen;
    }
    bool SaveFile(const std::string& path) override {
        log_.calls.push_back("save " + std::filesystem::path(path).filename().string());
        return !log_.failSave;
    }

  private:
    ClientLog& log_;
};

// Three columns by two rows of 10 m cells with a lower-left corner at the origin. The top row's
// middle value is missing.
const std::string kGrid =
    "ncols 3\r\nnrows 2\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 10\r\n"
    "nodata_value -9999\r\n1 -9999 3\r\n4 5 6\r\n";

class WevlonTest : public ::testing::Test {
  public:
    WevlonTest() {
        std::filesystem::create_directory(work);
        test::WriteFile(dir.file("vldbatch.ini"), "[General]\r\n");
        test::WriteFile(dir.file("wvnmerd.ini"), "[x]\r\n");
        // One list line is an absolute path elsewhere and one is a '*' comment, so the rewrite of
        // the list can be checked.
        test::WriteFile(Work("network.sob"), "list\r\nc:\\old\\place\\network.tp\r\n* c:\\comment\\kept\r\n");
        // Stale network.ntw and network.nvl must be gone after a save. The fake client writes
        // neither.
        test::WriteFile(Work("network.ntw"), "old");
        test::WriteFile(Work("network.nvl"), "old");
        test::WriteFile(Work("grid.asc"), kGrid);
        WriteD12("DOMN id 'D2_1' nm 'grid' dx 10 fnm 'grid.asc' PT12 id 'p' ci 'N2' pt12 domn\r\n");
    }

    std::string Work(const std::string& name) const { return (work / name).string(); }
    void WriteD12(const std::string& text) { test::WriteFile(Work("network.d12"), text); }

    // With the second setting empty, the expected calls show that the ini handed to the client is
    // the wvnmerd.ini beside vldbatch.ini.
    clsWevlon Make() {
        WevlonSettings settings{work.string(), "", dir.file("vldbatch.ini"), dir.file("cmtwork")};
        return clsWevlon(messages, settings, [this] { return std::make_unique<FakeClient>(log); });
    }

    test::TempDir dir;
    std::filesystem::path work = dir.path() / "work";
    test::RecordingSink sink;
    Reporter messages{sink};
    ClientLog log;
    std::string message;
};

// The client gets the version first, then the startup path and ini, then the network list, then
// the grid named by fnm in network.d12, and last the save.
TEST_F(WevlonTest, SavesTheNetworkThroughTheClientInItsOrder) {
    clsWevlon wevlon = Make();
    ASSERT_TRUE(wevlon.UpdateNetworkNtw(false, message)) << message;
    const std::vector<std::string> expected{"version",
                                            "startup " + dir.file("cmtwork"),
                                            "ini " + dir.file("wvnmerd.ini"),
                                            "open network.sob",
                                            "open grid.asc",
                                            "save network.ntw"};
    EXPECT_EQ(log.calls, expected);
    EXPECT_FALSE(std::filesystem::exists(Work("network.ntw")));
    EXPECT_FALSE(std::filesystem::exists(Work("network.nvl")));
    // Non-comment lines of network.sob are replaced by the quoted path of the same file name in
    // the work directory, and comment lines are kept.
    EXPECT_EQ(test::ReadFile(Work("network.sob")),
              "list\r\n\"" + Work("network.tp") + "\"\r\n* c:\\comment\\kept\r\n");
}

TEST_F(WevlonTest, RainfallRunoffOpensTheRunoffListAndNoGridSaysSo) {
    test::WriteFile(Work("network.bbb"), "list\r\n");
    WriteD12("");
    clsWevlon wevlon = Make();
    // Calls 0 to 3 are the version, startup, ini and network.sob. With true, network.bbb is opened
    // at index 4. The empty network.d12 adds no grid, so the save follows at index 5.
    ASSERT_TRUE(wevlon.UpdateNetworkNtw(true, message)) << message;
    EXPECT_EQ(log.calls[4], "open network.bbb");
    EXPECT_EQ(log.calls[5], "save network.ntw");
}

TEST_F(WevlonTest, FailuresGiveTheirMessages) {
    struct Case {
        std::string name;
        std::function<void(WevlonTest&)> arrange;
        std::string expected;
    } cases[] = {
        {"old", [](WevlonTest& t) { t.log.version = "3.15.0"; },
         "Current version of WEVLON.EXE is too old, at least version 4.0.984 should be used. Current version "
         "is "
         "3.15.0"},
        {"no ini", [](WevlonTest& t) { std::filesystem::remove(t.dir.file("wvnmerd.ini")); },
         "Defined wvnmerd.ini not found: "},
        {"open", [](WevlonTest& t) { t.log.failOpen = "network.sob"; }, "Wevlon could not open "},
        {"open grid", [](WevlonTest& t) { t.log.failOpen = "grid.asc"; }, "Wevlon could not open "},
        {"save", [](WevlonTest& t) { t.log.failSave = true; }, "Wevlon could not save "},
        {"grid id", [](WevlonTest& t) { t.WriteD12("DOMN id 'D2_9' fnm 'grid.asc' domn\r\n"); },
         "The current 2D grid node should have the ID D2_1, but is: D2_9"},
        {"two grids",
         [](WevlonTest& t) {
             t.WriteD12("DOMN id 'D2_1' fnm 'grid.asc' domn\r\nDOMN id 'D2_2' fnm 'grid.asc' domn\r\n");
         },
         "Multiple grids are not supported yet by the network update tool. Operation cancelled."},
        {"no fnm", [](WevlonTest& t) { t.WriteD12("DOMN id 'D2_1' dx 10 domn\r\n"); },
         "Ascfile for grid D2_1 not found: . Operation cancelled."},
        {"no sob", [](WevlonTest& t) { std::filesystem::remove(t.Work("network.sob")); },
         "Error in ensureCorrectPaths Error 53 (File not found: "},
    };
    // Each case restores the log, network.d12, wvnmerd.ini and network.sob before its own change,
    // so only that change makes it fail.
    for (const Case& c : cases) {
        ClientLog fresh;
        log = fresh;
        WriteD12("DOMN id 'D2_1' fnm 'grid.asc' domn\r\n");
        test::WriteFile(dir.file("wvnmerd.ini"), "[x]\r\n");
        test::WriteFile(Work("network.sob"), "list\r\n");
        c.arrange(*this);
        clsWevlon wevlon = Make();
        message.clear();
        EXPECT_FALSE(wevlon.UpdateNetworkNtw(false, message)) << c.name;
        // rfind from position 0 tests that the message starts with the expected text, since
        // several messages end in paths.
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << c.name << ": " << message;
    }
}

// A factory that throws is caught. The Failure's number and text are wrapped into the
// UpdateNetworkNtw message, and the call returns false.
TEST_F(WevlonTest, AClientThatCannotBeCreatedIsAnError) {
    WevlonSettings settings{work.string(), "", dir.file("vldbatch.ini"), dir.file("cmtwork")};
    clsWevlon wevlon(messages, settings,
                     []() -> std::unique_ptr<MapToolClient> { throw Failure(429, "no map tool call"); });
    EXPECT_FALSE(wevlon.UpdateNetworkNtw(false, message));
    EXPECT_EQ(message, "Error 429 (no map tool call) in procedure clsWevlon.UpdateNetworkNtw");
}

TEST_F(WevlonTest, GridLookUpsOfPointsInsideAndOutside) {
    clsWevlon wevlon = Make();
    std::int64_t row = -1, column = -1;
    // Column floor(25 / 10) + 1 = 3 and row floor((20 - 5) / 10) + 1 = 2 give 6, the last value of
    // the bottom row.
    EXPECT_EQ(wevlon.GetGridValue("D2_1", 25, 5, row, column, message), 6.0f) << message;
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);
    row = column = -1;
    // (15, 15) is row 1, column 2, which holds the missing value -9999, so the answer is true.
    EXPECT_EQ(wevlon.IsMissingGridValue("D2_1", 15, 15, row, column, message), true);
    row = column = -1;
    EXPECT_EQ(wevlon.IsMissingGridValue("D2_1", 5, 15, row, column, message), false);
    row = column = -1;
    // x 35 gives column 4, beyond the three columns, so there is no answer and a message instead.
    EXPECT_FALSE(wevlon.IsMissingGridValue("D2_1", 35, 15, row, column, message).has_value());
    EXPECT_EQ(
        message,
        "Incorrect function call in clsWevlon.IsMissingGridValue(): reference to point outside of grid");
    row = column = -1;
    // An unknown domain id gives no value.
    EXPECT_FALSE(wevlon.GetGridValue("D2_7", 5, 5, row, column, message).has_value());
}

// CellAt returns true for points outside the grid, giving their row and column with no value. It
// returns false only when the grid itself cannot be used.
TEST_F(WevlonTest, ACellOfTheDambreakWriterTellsOutsideFromAGridThatFails) {
    clsWevlon wevlon = Make();
    struct Case {
        double x, y;
        std::int64_t row, column;
        std::optional<float> value;
        bool noData;
    } cases[] = {{25, 5, 2, 3, 6.0f, false},
                 {15, 15, 1, 2, -9999.0f, true},
                 {35, 15, 1, 4, std::nullopt, false},
                 {-1, 25, 0, 0, std::nullopt, false}};
    for (const Case& c : cases) {
        GridCell cell;
        ASSERT_TRUE(wevlon.CellAt("D2_1", c.x, c.y, cell, message)) << message;
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.column, c.column);
        EXPECT_EQ(cell.value, c.value);
        EXPECT_EQ(cell.noData, c.noData);
    }
    GridCell cell;
    // The domain D2_7 is not in network.d12, so the call itself fails and leaves a message.
    EXPECT_FALSE(wevlon.CellAt("D2_7", 5, 5, cell, message));
    EXPECT_FALSE(message.empty());
}

// Versions are compared part by part as numbers against 4.0.984, so 10.0.0 passes. An empty
// version counts as sufficient. Two or four parts, non-digit parts and trailing letters do not.
TEST(MapToolVersion, NumbersAreComparedOneByOne) {
    struct Case {
        const char* version;
        bool sufficient;
    } cases[] = {{"", true},        {"4.0.984", true}, {"4.0.983", false}, {"4.1.0", true},
                 {"3.15.0", false}, {"10.0.0", true},  {"4.0", false},     {"4.0.984x", false},
                 {"a.b.c", false},  {"5.0.0.1", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapToolVersionSufficient(c.version), c.sufficient) << c.version;
    }
}

}  // namespace
}  // namespace vld
