/*
 * Tests the timestamp helpers, which count seconds from 1970-01-01, against known dates and
 * against each other. The checks cover splitting into parts, fixed text forms, a row writer that
 * must match the single-value formatter, day numbers counted from 1899-12-30, and the local-time
 * shift taken from TZ.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace vld {
namespace {

// Dates before 1970 give negative seconds and month 13 rolls into the next year. For example,
// 2024-05-01 13:05:00 is 1714568700.
TEST(DateTimeTest, TimestampsOfKnownDates) {
    struct Row {
        DateTimeParts parts;
        Timestamp expected;
    };
    const Row rows[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{2024, 5, 1, 13, 5, 0}, 1714568700},
        {{1899, 12, 30, 0, 0, 0}, -2209161600},
        {{2000, 2, 29, 23, 59, 59}, 951868799},
        {{1900, 3, 1, 0, 0, 0}, -2203891200},
        {{2023, 13, 1, 0, 0, 0}, 1704067200},  // month 13 is January of the next year
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MakeTimestamp(row.parts), row.expected) << row.expected;
    }
}

TEST(DateTimeTest, SplitIsTheInverseOfMakeAcrossCenturies) {
    // A step of 86413 * 997 seconds is no whole number of days, so the time of day varies. The
    // range spans about 2200 years either side of 1970 in roughly 1600 steps.
    for (Timestamp t = -70'000'000'000; t < 70'000'000'000; t += 86'413 * 997) {
        ASSERT_EQ(MakeTimestamp(SplitTimestamp(t)), t);
    }
    // Splitting -1 must round toward earlier times, giving the last second of 1969 rather than a
    // 1970 date.
    const DateTimeParts p = SplitTimestamp(-1);
    EXPECT_EQ((std::array{p.year, p.month, p.day, p.hour, p.minute, p.second}),
              (std::array{1969, 12, 31, 23, 59, 59}));
}

// The separator given is what stands between date and time; the default form uses dashes and a
// blank.
TEST(DateTimeTest, TextFormsAreFixedWhateverTheLocale) {
    const Timestamp t = MakeTimestamp({2024, 5, 1, 13, 5, 0});
    EXPECT_EQ(FormatDateTimeText(t, ' '), "2024/05/01 13:05:00");
    EXPECT_EQ(FormatDateTimeText(t, ';'), "2024/05/01;13:05:00");
    EXPECT_EQ(DefaultDateTimeText(t), "2024-05-01 13:05:00");
}

// The writer of many rows works out the date once per day: its texts are FormatDateTimeText's over
// days that change, come back, lie before 1970 or beyond the four-digit years.
TEST(DateTimeTest, TheRowWriterWritesTheTextsOfFormatDateTimeText) {
    const Timestamp times[] = {MakeTimestamp({2024, 2, 28, 23, 0, 0}),
                               MakeTimestamp({2024, 2, 28, 23, 59, 59}),
                               MakeTimestamp({2024, 2, 29, 0, 0, 0}),
                               MakeTimestamp({2024, 2, 28, 1, 2, 3}),
                               MakeTimestamp({1969, 12, 31, 23, 0, 1}),
                               -1,
                               0,
                               MakeTimestamp({12000, 1, 1, 6, 0, 0}),
                               MakeTimestamp({-5, 3, 1, 7, 8, 9})};
    DateTimeWriter writer(';');
    for (const Timestamp t : times) {
        // kDateTimeTextRoom must fit the widest text, including five-digit and negative years.
        // Write returns the length it wrote.
        char text[kDateTimeTextRoom];
        EXPECT_EQ(std::string(text, writer.Write(text, t)), FormatDateTimeText(t, ';'));
    }
}

// The integer part counts days and the fraction is the time of day. -1.25 is therefore 06:00 on
// day -1, 1899-12-29, not 0.75 days before the start.
TEST(DateTimeTest, DayNumbersCountFrom1899December30) {
    struct Row {
        DateTimeParts parts;
        double dayNumber;
    };
    const Row rows[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0},
        {{1970, 1, 1, 0, 0, 0}, 25569.0},
        {{2024, 5, 1, 12, 0, 0}, 45413.5},
        {{1899, 12, 29, 6, 0, 0}, -1.25},
    };
    for (const Row& row : rows) {
        const Timestamp t = MakeTimestamp(row.parts);
        EXPECT_DOUBLE_EQ(ToDayNumber(t), row.dayNumber);
        EXPECT_EQ(FromDayNumber(row.dayNumber), t);
    }
    // One third of a day is inexact in binary, yet it must land on 08:00:00 exactly.
    EXPECT_EQ(FromDayNumber(45413.0 + 1.0 / 3), MakeTimestamp({2024, 5, 1, 8, 0, 0}));
    // NaN has no date and maps to timestamp 0.
    EXPECT_EQ(FromDayNumber(std::nan("")), 0);
}

// TZ is saved and restored around the test. With "CET-1", one hour east of UTC in POSIX form,
// local time at timestamp 0 is 3600.
TEST(DateTimeTest, LocalTimeFollowsTheTimeZone) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    EXPECT_EQ(LocalTimestamp(0), 0);
    ::setenv("TZ", "CET-1", 1);
    ::tzset();
    EXPECT_EQ(LocalTimestamp(0), 3600);
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace vld
