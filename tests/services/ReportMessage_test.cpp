/*
 * Checks ReportMessage. In interactive mode it shows a box and returns the user's answer, except
 * for debug lines and quiet runs. In command-line mode it writes to the diagnostics object, or
 * shows the box when there is none. The last test runs a table of cases against ErrorReported.
 */
#include "services/ReportMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

TEST(ReportMessageTest, InteractiveModeShowsBoxesExceptDebugAndQuietRuns) {
    test::RecordingSink sink;
    Reporter messages(sink);
    sink.answers = {6};
    // The sink answers 6, which ReportMessage returns; the buttons 4 + 32 reach the box unchanged
    // as 36.
    EXPECT_EQ(ReportMessage(messages, "Save?", 4 + 32, "", 3, true), 6);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "VldBatch");  // the program's title stands in for an empty one
    EXPECT_EQ(sink.boxes[0].buttons, 36);

    // Level 4 shows no box and returns 0; with QuietRun even a level 1 message shows none.
    EXPECT_EQ(ReportMessage(messages, "debug", 0, "T", 4, true), 0);
    messages.QuietRun = true;
    EXPECT_EQ(ReportMessage(messages, "quiet", 0, "T", 1, true), 0);
    EXPECT_EQ(sink.boxes.size(), 1u);
}

TEST(ReportMessageTest, CommandLineModeWithoutDiagnosticsObjectShowsTheBox) {
    test::RecordingSink sink;
    Reporter messages(sink);
    messages.BatchMode = true;
    ReportMessage(messages, "early", 16, "Error:", 1, true);
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"early"});
}

// Whatever way an error line takes, the program learns that the run did not fully succeed.
TEST(ReportMessageTest, ErrorLinesAndDiagnosticsFailuresAreRemembered) {
    struct Case {
        std::string name;
        std::function<void(Reporter&)> act;
        bool error;
    };
    const Case cases[] = {
        {"warning, information and debug lines",
         [](Reporter& m) {
             for (const int level : {2, 3, 4}) {
                 ReportMessage(m, "fine", 0, "", level, true);
             }
         },
         false},
        {"error line", [](Reporter& m) { ReportMessage(m, "bad", 16, "", 1, true); }, true},
        {"error line of another program's diagnostics",
         [](Reporter& m) { m.Diagnostics->AddLine(1, "task failed", true, false); }, true},
        {"error box before the diagnostics file exists",
         [](Reporter& m) {
             m.Diagnostics.reset();
             ReportMessage(m, "early", 16, "", 1, true);
         },
         true},
        {"diagnostics file that cannot be written",
         [](Reporter& m) {
             // Replacing the diagnostics file with a folder makes the next write fail, so even a
             // level 3 line sets the flag.
             std::filesystem::remove(m.Diagnostics->FileName());
             std::filesystem::create_directory(m.Diagnostics->FileName());
             ReportMessage(m, "lost", 0, "", 3, true);
         },
         true},
    };
    // Each case starts from a fresh folder, sink and reporter in command-line mode with
    // diagnostics started, so no flag carries over from the case before.
    for (const Case& c : cases) {
        test::TempDir dir;
        test::RecordingSink sink;
        Reporter messages(sink);
        messages.BatchMode = true;
        messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
        ASSERT_TRUE(messages.Diagnostics->Start(dir.file("diag.xml"), true));
        c.act(messages);
        EXPECT_EQ(messages.ErrorReported, c.error) << c.name;
    }
}

}  // namespace
}  // namespace vld
