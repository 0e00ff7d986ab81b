#include "pi/clsSeries.h"

#include <gtest/gtest.h>

namespace vld {
namespace {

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
    series.SetValCounter(0);
    series.FinishSeries();
    EXPECT_EQ(series.Room(), 0);
}

TEST(clsSeries, TimeStepIsTheUnitInSecondsTimesTheMultiplier) {
    struct Case {
        const char* unit;
        std::int32_t multiplier;
        long seconds;
    };
    const Case cases[] = {
        {"nonequidistant", 5, 0}, {"NonEquidistant", 0, 0}, {"day", 2, 172800}, {"HOUR", 1, 3600},
        {"minute", 15, 900},      {"second", 3600, 3600},   {"week", 7, 7},     {"hour", 0, 0}};
    for (const Case& c : cases) {
        clsSeries series;
        series.sTimeStepUnit = c.unit;
        series.lTimeStepMultiplier = c.multiplier;
        EXPECT_EQ(series.TimeStep(), c.seconds) << c.unit;
    }
}

}  // namespace
}  // namespace vld
