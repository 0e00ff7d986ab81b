#include "services/ReportMessage.h"

#include <gtest/gtest.h>

#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

TEST(ReportMessageTest, InteractiveModeShowsBoxesExceptDebugAndQuietRuns) {
    test::RecordingSink sink;
    Reporter messages(sink);
    sink.answers = {6};
    EXPECT_EQ(ReportMessage(messages, "Save?", 4 + 32, "", 3, true), 6);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "VldBatch");  // the program's title stands in for an empty one
    EXPECT_EQ(sink.boxes[0].buttons, 36);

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

}  // namespace
}  // namespace vld
