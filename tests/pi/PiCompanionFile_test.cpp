#include "pi/PiCompanionFile.h"

#include <gtest/gtest.h>

namespace vld {
namespace {

TEST(PiCompanionFile, NamedAfterThePiFileUpToItsFirstDot) {
    EXPECT_EQ(PiCompanionPath("/data/flow.in.xml"), "/data/flow.bin");
    EXPECT_EQ(PiCompanionPath("flow.xml"), "flow.bin");
    EXPECT_EQ(PiCompanionPath("/flow.xml"), "/flow.bin");
    EXPECT_EQ(PiCompanionPath("/data.d/flow"), "/data.d/flow.bin");
    EXPECT_EQ(PiCompanionPath("work\\sub\\rain.xml"), "work/sub/rain.bin");
}

}  // namespace
}  // namespace vld
