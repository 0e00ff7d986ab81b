/*
 * Tests the functions that turn PI attribute text into numbers: dates into Timestamps, times into
 * seconds of the day, values into single precision and flags into integers. Each result is tested
 * as an optional that is empty when the text is refused, while text with no number in it may still
 * give 0.
 */
#include "pi/PiAttributeText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace vld {
namespace {

TEST(PiAttributeText, DatesAreCutAtFixedPositionsAndMustBeCalendarDays) {
    EXPECT_EQ(ReadPiDate("2009-01-02"), MakeTimestamp({2009, 1, 2, 0, 0, 0}));
    EXPECT_EQ(ReadPiDate("2008-02-29"), MakeTimestamp({2008, 2, 29, 0, 0, 0}));
    EXPECT_EQ(ReadPiDate("1899-12-31"), MakeTimestamp({1899, 12, 31, 0, 0, 0}));
    // These are refused: month 13 with day 45, February 29 of 2009 and of 1900 (unlike 2008),
    // month 0, April 31, unpadded fields, a letter in the year, empty text and a blank in place of
    // a digit.
    for (const char* bad : {"2009-13-45", "2009-02-29", "1900-02-29", "2009-00-10", "2009-04-31", "2009-1-1",
                            "20x9-01-01", "", "2009-01-0 "}) {
        EXPECT_FALSE(ReadPiDate(bad)) << bad;
    }
}

TEST(PiAttributeText, TimesAreTimesOfDay) {
    EXPECT_EQ(ReadPiTime("00:00:00"), 0);
    // 23*3600 + 59*60 + 59 = 86399; a fraction after the seconds is accepted, so 01:30:00.000
    // gives 5400.
    EXPECT_EQ(ReadPiTime("23:59:59"), 86399);
    EXPECT_EQ(ReadPiTime("01:30:00.000"), 5400);
    for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "1:00:00", "", "ab:cd:ef"}) {
        EXPECT_FALSE(ReadPiTime(bad)) << bad;
    }
}

TEST(PiAttributeText, ValuesTakeTheLeadingNumberAndFailBeyondSinglePrecision) {
    struct Case {
        const char* text;
        float value;
    };
    // Only a leading number is read. A leading blank is skipped and trailing text ignored; an
    // exponent with no digits is left out ("1e" gives 1), words such as NaN and inf give 0, and an
    // underflow gives 0.
    const Case cases[] = {
        {"1.5", 1.5f},       {" -2.5e2x", -250.0f}, {".5", 0.5f},  {"5.", 5.0f},    {"+3", 3.0f},
        {"12abc", 12.0f},    {"1e", 1.0f},          {"1e+", 1.0f}, {"abc", 0.0f},   {"", 0.0f},
        {"NaN", 0.0f},       {"inf", 0.0f},         {"-.", 0.0f},  {"1e-50", 0.0f}, {"-999.99", -999.99f},
        {"3.4e38", 3.4e38f}, {"1e-9999", 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLeadingSingle(c.text), c.value) << c.text;
    }
    // Values above the largest float fail: 3.4e38 fits, but 3.5e38 and 1e999 do not, nor does a 1
    // followed by many zeros.
    for (const char* beyond : {"1e999", "-1e39", "3.5e38",
                               "1"
                               "000000000000000000000000000000000000000000"}) {
        EXPECT_FALSE(ReadLeadingSingle(beyond)) << beyond;
    }
}

TEST(PiAttributeText, PiValuesReadTheWordsOfNonFiniteNumbersInAnyCaseAndBlankAsNaN) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* text;
        float value;  // NaN: the value must be NaN
    };
    // Words for NaN and infinity are read in any case, with a sign and surrounding blanks, and
    // empty or blank text is NaN. Text that only begins like such a word ("nanx", "in") falls back
    // to the leading number and gives 0.
    const Case cases[] = {{"NaN", NAN},      {"nan", NAN},  {"-nan", NAN},  {" NAN ", NAN},
                          {"+NaN", NAN},     {"", NAN},     {"  ", NAN},    {"INF", inf},
                          {"-INF", -inf},    {"inf", inf},  {"-Inf", -inf}, {"+INF", inf},
                          {"Infinity", inf}, {"1.5", 1.5f}, {"-2", -2.0f},  {"0", 0.0f},
                          {"nanx", 0.0f},    {"in", 0.0f},  {"abc", 0.0f},  {"-999.99", -999.99f}};
    for (const Case& c : cases) {
        std::optional<float> value = ReadPiValue(c.text);
        ASSERT_TRUE(value) << c.text;
        // NaN never equals itself, so NaN cases are checked with isnan.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(*value)) << c.text;
        } else {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
    EXPECT_FALSE(ReadPiValue("1e999"));
}

TEST(PiAttributeText, PlainDecimalsRoundExactlyAsAFullConversion) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Up to eight digits get a point placed 0 to 11 characters from the end, clamped to the
        // length. 12345678 with a shift of 3 gives 12345.678, and a shift of 8 or more gives
        // .12345678. The fixed seed repeats the same cases each run, and from_chars is the
        // reference.
        std::string text = std::to_string(random() % 100000000);
        text.insert(text.size() - std::min<std::size_t>(text.size(), random() % 12), ".");
        float expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(ReadLeadingSingle(text), expected) << text;
        ASSERT_EQ(ReadLeadingSingle("-" + text), -expected) << text;
    }
}

TEST(PiAttributeText, FlagsTakeTheLeadingWholeNumber) {
    EXPECT_EQ(ReadLeadingInteger("3"), 3);
    EXPECT_EQ(ReadLeadingInteger("-2"), -2);
    // The fraction is cut, not rounded, and a number too big for the integer gives 0 instead of
    // failing.
    EXPECT_EQ(ReadLeadingInteger("7.9"), 7);
    EXPECT_EQ(ReadLeadingInteger("x"), 0);
    EXPECT_EQ(ReadLeadingInteger(""), 0);
    EXPECT_EQ(ReadLeadingInteger("99999999999"), 0);
}

}  // namespace
}  // namespace vld
