// The rules of a dambreak that need no files: series roles, the side of the breach, where the new node
// goes, the reach direction at a node, and the weir's crest table and width.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "modelinput/dams/DambreakGeometry.h"
#include "modelinput/dams/DambreakSeries.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

// Matches the missing value Series gives each series, so the rules can tell a missing value from a
// zero.
constexpr float kMissing = -999;
const Timestamp kStart = MakeTimestamp({2024, 3, 5, 0, 0, 0});

// A series starting at kStart, one value an hour, with kMissing as its missing value.
clsSeries Series(const std::vector<float>& values, Timestamp start = kStart) {
    clsSeries series;
    series.sngMissingValue = kMissing;
    series.dtStartDate = start;
    // Sizes the series before its 1-based values and dates are filled.
    series.SetValCounter(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto step = static_cast<std::int32_t>(i + 1);
        series.sngValues(step) = values[i];
        // Value i falls at start + i hours. With kStart, values[2] is dated 02:00.
        series.dtEventDate(step) = start + static_cast<Timestamp>(i) * 3600;
    }
    return series;
}

// Reads steps 1 to lValCounter() into a vector so whole series can be compared with EXPECT_EQ.
std::vector<float> Values(const clsSeries& series) {
    std::vector<float> values;
    for (std::int32_t i = 1; i <= series.lValCounter(); ++i) {
        values.push_back(series.sngValues(i));
    }
    return values;
}

// "Breach width" gives Activation and "crest width" gives CrestLevel. An id that could match more
// than one role takes the first of activation, crest and width.
TEST(DambreakRules, ParameterIdsGiveRolesInTheOrderActivationCrestWidth) {
    const std::pair<const char*, DambreakRole> cases[] = {
        {"Dijkbreuk", DambreakRole::Activation},  {"BREACH", DambreakRole::Activation},
        {"is_active", DambreakRole::Activation},  {"Breach width", DambreakRole::Activation},
        {"CrestLevel", DambreakRole::CrestLevel}, {"kruinhoogte", DambreakRole::CrestLevel},
        {"Niveau", DambreakRole::CrestLevel},     {"crest width", DambreakRole::CrestLevel},
        {"Breedte", DambreakRole::Width},         {"WIDHT", DambreakRole::Width},
        {"discharge", DambreakRole::None},        {"", DambreakRole::None},
    };
    for (const auto& [id, role] : cases) {
        EXPECT_EQ(DambreakRoleOf(id), role) << id;
    }
}

TEST(DambreakRules, ActivationGivesTheSideOrRefusesBothSidesAndNone) {
    struct Case {
        std::vector<float> values;
        int side;  // 0: refused
        std::vector<float> analysed;
        const char* message;
    };
    // Positive values become 1 and the side is 1. Negative values become -1 and the side is -1.
    // Zeros and missing values stay as they are. Mixed signs, or no nonzero value at all, are
    // refused with a message.
    const Case cases[] = {
        {{0, kMissing, 0.5f, 3}, 1, {0, kMissing, 1, 1}, ""},
        {{0, -0.2f, -7, 0}, -1, {0, -1, -1, 0}, ""},
        {{-1, 0, 2}, 0, {}, "Active dambreaks found, breaking to both sides, this is not supported."},
        {{0, kMissing, 0},
         0,
         {},
         "No active dambreaks found, should not possible in this part of the program."},
    };
    for (const Case& c : cases) {
        clsSeries activation = Series(c.values);
        int side = 0;
        std::string message;
        // The call returns true exactly when the case expects a side.
        EXPECT_EQ(AnalyseActivation(activation, side, message), c.side != 0) << message;
        EXPECT_EQ(message, c.message);
        if (c.side != 0) {
            EXPECT_EQ(side, c.side);
            EXPECT_EQ(Values(activation), c.analysed);
        }
    }
    // True when the series holds any value that is neither zero nor missing.
    EXPECT_TRUE(TakesPartInDambreak(Series({0, kMissing, 2})));
    EXPECT_FALSE(TakesPartInDambreak(Series({0, kMissing, 0})));
}

TEST(DambreakRules, TheNewNodeLiesSquareToTheReachOnTheBreakingSide) {
    struct Case {
        double direction;
        double distance;
        int side;
        double angle;
    };
    // 350 + 90 turns past north, 10 - 90 below it; a distance not above 0 is 100.
    const Case cases[] = {
        {350, 50, 1, 80}, {10, 50, -1, 280}, {90, 0, 1, 180}, {0, -5, -1, 270}, {270, 50, 1, 360}};
    for (const Case& c : cases) {
        DambreakPlace place;
        std::string message;
        ASSERT_TRUE(CalcNewXY(1000, 2000, c.direction, c.distance, c.side, place, message)) << c.direction;
        const double distance = c.distance > 0 ? c.distance : 100;
        // The model's pi of 3.1415 must be used here too, or the positions would differ in the
        // last digits.
        const double radians = c.angle / 180 * 3.1415;
        EXPECT_DOUBLE_EQ(place.angle, c.angle);
        EXPECT_DOUBLE_EQ(place.x, 1000 + distance * std::sin(radians));
        EXPECT_DOUBLE_EQ(place.y, 2000 + distance * std::cos(radians));
        EXPECT_NEAR(place.length, distance, 1e-9);
    }
    DambreakPlace place;
    std::string message;
    // Side 0 has no turning direction, so the call refuses it.
    EXPECT_FALSE(CalcNewXY(0, 0, 90, 100, 0, place, message));
    EXPECT_EQ(message, "Wanted side of dambreak (left or right) not defined");
}

TEST(DambreakRules, TheDirectionIsThatOfTheRowWhoseStretchHoldsTheDistance) {
    // The rows cover [0, 200], [200, 400] and [400, the reach's end].
    const std::string rows = "100 90 <\r\n300 45 <\r\n400 10 <\r\n";
    const std::pair<double, std::optional<double>> cases[] = {
        {0, 90}, {199.5, 90}, {200, 90}, {250, 45}, {400, 45}, {1e9, 10}, {-1, std::nullopt}};
    for (const auto& [distance, direction] : cases) {
        EXPECT_EQ(ReachDirectionAt(rows, distance), direction) << distance;
    }
    EXPECT_EQ(ReachDirectionAt("", 10), std::nullopt);
    // A direction that is not a number gives no result, as does empty text.
    EXPECT_EQ(ReachDirectionAt("100 east <\r\n", 10), std::nullopt);
}

TEST(DambreakRules, TheCrestIsClosedUntilTheBreachThenTheCrestSeriesOrTheBedLevel) {
    // The breach opens at step 3, and step 2 is missing.
    const clsSeries activation = Series({0, kMissing, 1, 1});
    struct Case {
        const char* name;
        std::optional<clsSeries> crest;
        std::vector<float> table;
        float level;
    };
    // Steps before the breach stay at 999999. After the breach the table takes the crest values
    // when the crest series has the activation's length and start, and otherwise the bed level of
    // -2.5. The level is the crest's first value, 4, or else the bed level.
    const Case cases[] = {
        {"no crest series", std::nullopt, {999999, 999999, -2.5f, -2.5f}, -2.5f},
        {"fitting crest series", Series({4, 3, 2, 1}), {999999, 999999, 2, 1}, 4},
        {"crest series of other length", Series({4, 3, 2}), {999999, 999999, -2.5f, -2.5f}, -2.5f},
        {"crest series of other start",
         Series({4, 3, 2, 1}, kStart + 60),
         {999999, 999999, -2.5f, -2.5f},
         -2.5f},
    };
    for (const Case& c : cases) {
        const DambreakCrest crest = DambreakCrestTable(activation, c.crest ? &*c.crest : nullptr, -2.5f);
        EXPECT_EQ(Values(crest.table), c.table) << c.name;
        EXPECT_EQ(crest.level, c.level) << c.name;
        // The table takes the activation's dates, not the crest series' dates.
        EXPECT_EQ(crest.table.dtEventDate(3), activation.dtEventDate(3)) << c.name;
    }
    // A crest value at a moment the activation does not share stays closed.
    clsSeries shifted = Series({4, 3, 2, 1});
    // Moves step 4 by 60 s, so only step 3 still matches the activation's moment and takes 2.
    shifted.dtEventDate(4) += 60;
    EXPECT_EQ(Values(DambreakCrestTable(activation, &shifted, 0).table),
              (std::vector<float>{999999, 999999, 2, 999999}));
}

TEST(DambreakRules, TheCrestWidthComesFromAFittingWidthSeriesElseTheCellSizeAndIsNeverBelowTen) {
    // The first active step is 3.
    const clsSeries activation = Series({0, 0, 1, 1});
    struct Case {
        const char* name;
        std::optional<clsSeries> width;
        double cellSize;
        float expected;
        bool reset;
    };
    // A fitting series gives its value at step 3, which is 7. A shorter series gives its first
    // value, 5. A series with another start gives the cell size, 25. A result of 0 or missing
    // becomes 10, with a reset prompt.
    const Case cases[] = {
        {"no width series", std::nullopt, 25, 25, false},
        {"width at the first active moment", Series({5, 6, 7, 8}), 25, 7, false},
        {"first width of a shorter series", Series({5, 6}), 25, 5, false},
        {"width series of other start", Series({5, 6, 7, 8}, kStart + 3600), 25, 25, false},
        {"no cell size", std::nullopt, 0, 10, true},
        {"width 0 at the breach", Series({5, 6, 0, 8}), 25, 10, true},
        {"missing width at the breach", Series({5, 6, kMissing, 8}), 25, 10, true},
    };
    for (const Case& c : cases) {
        test::RecordingSink sink;
        Reporter messages{sink};
        EXPECT_EQ(DambreakCrestWidth(messages, "W1", activation, c.width ? &*c.width : nullptr, c.cellSize),
                  c.expected)
            << c.name;
        // A reset shows two prompts, and the reset message is the last of them.
        EXPECT_EQ(sink.Prompts().size(), c.reset ? 2u : 0u) << c.name;
        if (c.reset) {
            EXPECT_EQ(sink.Prompts().back(), "Dambreak W1 width reset to a default of 10m") << c.name;
        }
    }
}

}  // namespace
}  // namespace vld
