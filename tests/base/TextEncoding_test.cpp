#include "base/TextEncoding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/MissingValue.h"

namespace vld {
namespace {

TEST(TextEncoding, AByteOrderMarkIsSkippedOnlyAtTheStart) {
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB\xBF[General]"), "[General]");
    EXPECT_EQ(SkipUtf8Bom("[General]\xEF\xBB\xBF"), "[General]\xEF\xBB\xBF");
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB"), "\xEF\xBB");
    std::string text = "\xEF\xBB\xBF\xEF\xBB\xBFx";
    StripUtf8Bom(text);
    EXPECT_EQ(text, "\xEF\xBB\xBFx");  // one mark only: a second one is text
}

TEST(MissingValue, NaNIsAlwaysMissingAndTheMissingValueOnlyWhenItIsANumber) {
    const double nan = std::nan("");
    EXPECT_TRUE(IsMissing(nan, nan));
    EXPECT_TRUE(IsMissing(nan, -999));
    EXPECT_TRUE(IsMissing(-999, -999));
    EXPECT_FALSE(IsMissing(0, nan));
    EXPECT_FALSE(IsMissing(-999, nan));
    EXPECT_FALSE(IsMissing(INFINITY, nan));
}

}  // namespace
}  // namespace vld
