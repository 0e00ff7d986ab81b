#include "platform/LineChannel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

namespace vld::platform {
namespace {

using namespace std::chrono_literals;

// Both sides in this process: the other end taken over as a started program would.
struct Pair {
    Pair() {
        std::string error;
        EXPECT_TRUE(ours.Open(error)) << error;
        theirs = LineChannel(dup(ours.OtherEnd()));
        ours.CloseOtherEnd();
    }
    LineChannel ours;
    LineChannel theirs;
};

TEST(LineChannelTest, CarriesLinesBothWaysAsSentAndShowsWhenOneIsReady) {
    Pair pair;
    EXPECT_FALSE(pair.theirs.Ready());
    ASSERT_TRUE(pair.ours.Send("3"));
    ASSERT_TRUE(pair.ours.Send("job with blanks"));
    ASSERT_TRUE(pair.ours.Send(""));
    EXPECT_TRUE(pair.theirs.Ready());
    std::string line;
    for (const std::string expected : {"3", "job with blanks", ""}) {
        ASSERT_TRUE(pair.theirs.Receive(line));
        EXPECT_EQ(line, expected);
    }
    EXPECT_FALSE(pair.theirs.Ready());
    ASSERT_TRUE(pair.theirs.Send("3"));
    EXPECT_EQ(WaitForReadyChannels({&pair.theirs, &pair.ours}, 1s), std::vector<std::size_t>{1});
    ASSERT_TRUE(pair.ours.Receive(line));
    EXPECT_EQ(line, "3");
    EXPECT_TRUE(WaitForReadyChannels({&pair.ours}, 10ms).empty());  // the time-out passed
}

// A side that is gone ends the lines; a line cut off by the end is none; sending to it fails without
// a signal that would end this program.
TEST(LineChannelTest, ASideThatIsGoneEndsTheLines) {
    Pair pair;
    ASSERT_TRUE(pair.theirs.Send("4"));
    ASSERT_TRUE(pair.theirs.Send("cut"));
    pair.theirs.Close();
    EXPECT_EQ(WaitForReadyChannels({&pair.ours}, 1s), std::vector<std::size_t>{0});
    std::string line;
    ASSERT_TRUE(pair.ours.Receive(line));
    EXPECT_EQ(line, "4");
    EXPECT_TRUE(pair.ours.Receive(line));  // "cut" came whole, with its line feed
    EXPECT_FALSE(pair.ours.Receive(line));
    EXPECT_TRUE(pair.ours.Ready());
    EXPECT_FALSE(pair.ours.Send("5"));
}

TEST(LineChannelTest, InheritedEndIsKeptFromProgramsStartedLaterAndAClosedOneIsTheEnd) {
    std::string error;
    LineChannel fresh;
    ASSERT_TRUE(fresh.Open(error));
    EXPECT_EQ(fcntl(fresh.OtherEnd(), F_GETFD) & FD_CLOEXEC, 0);  // for the program started next
    const int end = dup(fresh.OtherEnd());
    fresh.CloseOtherEnd();
    const LineChannel taken(end);
    EXPECT_NE(fcntl(end, F_GETFD) & FD_CLOEXEC, 0);
    LineChannel closed(1 << 20);
    std::string line;
    EXPECT_FALSE(closed.Receive(line));
    EXPECT_FALSE(closed.Send("1"));
}

}  // namespace
}  // namespace vld::platform
