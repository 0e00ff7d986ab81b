/*
 * Tests clsSeries storage and time steps. Values, dates and flags are indexed from 1.
 * SetValCounter grows the room in steps of 1000, or straight to a larger count, and FinishSeries
 * trims the room to the count. TimeStep turns unit and multiplier into seconds.
 */
#include "pi/clsSeries.h"

#include <gtest/gtest.h>

namespace vld {
namespace {

// 1001 values need a second block, so room goes from 1000 to 2000; FinishSeries then trims it to
// 1001 and keeps every value.
TEST(clsSeries, RoomGrowsInStepsOfAThousandAndFinishCutsToTheCount) {
    clsSeries series;
    EXPECT_EQ(series.Room(), 1000);
    for (std::int32_t i = 1; i <= 1001; ++i) {
        series.SetValCounter(i);
        series.sngValues(i) = static_cast<float>(i);
        series.dtEventDate(i) = i * 60;
        series.SetFlag(i, i % 7);
    }
    EXPECT_EQ(series.Room(), 2000);
    series.FinishSeries();
    EXPECT_EQ(series.Room(), 1001);
    EXPECT_EQ(series.lValCounter(), 1001);
    EXPECT_EQ(series.sngValues(1), 1.0f);
    EXPECT_EQ(series.sngValues(1001), 1001.0f);
    EXPECT_EQ(series.dtEventDate(1000), 60000);
    EXPECT_EQ(series.lFlag(1000), 1000 % 7);
}

TEST(clsSeries, ACountBeyondTheNextStepGrowsTheRoomToTheCount) {
    clsSeries series;
    series.SetValCounter(5000);
    EXPECT_EQ(series.Room(), 5000);
    // A count of 0 followed by FinishSeries leaves no room at all.
    series.SetValCounter(0);
    series.FinishSeries();
    EXPECT_EQ(series.Room(), 0);
}

TEST(clsSeries, TimeStepIsTheUnitInSecondsTimesTheMultiplierWhereTheUnitHasAFixedLength) {
    struct Case {
        const char* unit;
        std::int32_t multiplier;
        long seconds;
        bool equidistant;
        bool varying;
    };
    // Units match without regard to case. A 0 multiplier gives 0 seconds but stays equidistant.
    // Month and year have no fixed length, so they give 0 with a varying step. Nonequidistant and
    // empty units are not equidistant.
    const Case cases[] = {{"nonequidistant", 5, 0, false, false},
                          {"NonEquidistant", 0, 0, false, false},
                          {"day", 2, 172800, true, false},
                          {"HOUR", 1, 3600, true, false},
                          {"minute", 15, 900, true, false},
                          {"second", 3600, 3600, true, false},
                          {"Week", 2, 1209600, true, false},
                          {"hour", 0, 0, true, false},
                          {"month", 1, 0, true, true},
                          {"YEAR", 1, 0, true, true},
                          {"", 0, 0, false, false}};
    for (const Case& c : cases) {
        clsSeries series;
        series.sTimeStepUnit = c.unit;
        series.lTimeStepMultiplier = c.multiplier;
        EXPECT_EQ(series.TimeStep(), c.seconds) << c.unit;
        EXPECT_EQ(series.IsEquidistant(), c.equidistant) << c.unit;
        EXPECT_EQ(series.HasVaryingStep(), c.varying) << c.unit;
    }
}

}  // namespace
}  // namespace vld
