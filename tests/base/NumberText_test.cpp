/*
 * Tests reading numbers from text and writing numbers back as short text. The readers take either
 * "." or "," as the decimal mark, fall back to a leading number, give 0 where the value cannot be
 * held, and round to even when converting to long. The writers give seven significant digits for
 * floats and fifteen for doubles, with no leading zero before the point and a two-digit signed
 * exponent. The float writer is also checked against correctly rounded scientific text over a
 * sweep of values.
 */
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vld {
namespace {

// When the whole text is a number, either mark is read as the decimal point. Otherwise the leading
// number is read with a point only. So "7,25 kg" gives 7.25 with "." but 7 with ",". Text with no
// number, and overflow such as 1e400, give 0.
TEST(ParseDoubleTest, ReadsEitherSeparatorUnderEitherLocale) {
    struct Row {
        const char* text;
        const char* separator;
        double expected;
    };
    const Row rows[] = {
        {"1.5", ",", 1.5},
        {"1,5", ",", 1.5},
        {"1.5", ".", 1.5},
        {"1,5", ".", 1.5},
        {" -2.5E+3 ", ".", -2500},
        {"-2,5e3", ",", -2500},
        {".5", ".", 0.5},
        {"+3", ".", 3},
        {"1.", ".", 1},
        // Not a number as a whole: its leading number, read with a point.
        {"12abc", ".", 12},
        {"  7.25 kg", ".", 7.25},
        {"7,25 kg", ".", 7.25},
        {"7,25 kg", ",", 7},
        {"1.2.3", ".", 1.2},
        {"1e", ".", 1},
        {"1e5x", ".", 100000},
        {"abc", ".", 0},
        {"", ".", 0},
        {"-", ".", 0},
        {".", ",", 0},
        {"1e400", ".", 0},
        {"1.5", "", 1.5},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(ParseDouble(row.text, row.separator), row.expected)
            << "'" << row.text << "' with '" << row.separator << "'";
    }
}

// A value past the float range reads as 0, not infinity.
TEST(ParseSingleTest, GivesZeroBeyondSinglePrecision) {
    EXPECT_FLOAT_EQ(ParseSingle("0,1", "."), 0.1f);
    EXPECT_FLOAT_EQ(ParseSingle("-3.25", ","), -3.25f);
    EXPECT_EQ(ParseSingle("3.5e39", "."), 0.0f);
}

// Any case of NaN or infinity, with a sign or blanks, is beyond, as is any number past the float
// range, even with trailing characters or a long exponent. Underflow is not beyond. Words that
// only begin like "nan" or "inf" are not beyond either.
TEST(IsBeyondSingleTest, NaNInfinitiesAndNumbersOutOfRange) {
    struct Row {
        const char* text;
        const char* separator;
        bool beyond;
    };
    const Row rows[] = {
        {"NaN", ".", true},
        {"nan", ",", true},
        {"-nan", ".", true},
        {" INF ", ".", true},
        {"-INF", ".", true},
        {"+inf", ".", true},
        {"Infinity", ".", true},
        {"3.5e39", ".", true},
        {"-3,5E39", ",", true},
        {"1e400", ".", true},
        {"-1e400x", ".", true},
        {"123456e305", ".", true},
        {"1e00000000400", ".", true},
        {"3.4e38", ".", false},
        {"-3.4e38", ".", false},
        {"1e-50", ".", false},
        {"1e-400", ".", false},
        {"0.000001e-400", ".", false},
        {"0", ".", false},
        {"2,5", ".", false},
        {"abc", ".", false},
        {"nano", ".", false},
        {"information", ".", false},
        {"", ".", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsBeyondSingle(row.text, row.separator), row.beyond)
            << "'" << row.text << "' with '" << row.separator << "'";
    }
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and "-7,5" gives -8. "12.5abc" reads
// 12.5 and rounds to 12, and 1e30, too large for long, gives 0.
TEST(ParseLongTest, RoundsHalfToEven) {
    struct Row {
        const char* text;
        const char* separator;
        long expected;
    };
    const Row rows[] = {
        {"7", ".", 7},        {"2.5", ".", 2},  {"3.5", ".", 4},    {"-2.5", ".", -2},
        {"2.51", ".", 3},     {"1,5", ",", 2},  {"12abc", ".", 12}, {"abc", ".", 0},
        {"12.5abc", ".", 12}, {"1e30", ".", 0}, {" 42 ", ",", 42},  {"-7,5", ".", -8},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ParseLong(row.text, row.separator), row.expected) << "'" << row.text << "'";
    }
}

// Leading blanks are skipped, only a point is a decimal mark, and reading stops at the first other
// character, so "1,5" gives 1.
TEST(LeadingNumberTest, ReadsThePointFormUpToTheFirstOtherCharacter) {
    EXPECT_DOUBLE_EQ(LeadingNumber("  -1.5e2x"), -150);
    EXPECT_DOUBLE_EQ(LeadingNumber("\t42 rest"), 42);
    EXPECT_DOUBLE_EQ(LeadingNumber("1,5"), 1);
    EXPECT_DOUBLE_EQ(LeadingNumber("x1"), 0);
}

// Eight integer digits switch to the exponent form: 12345678 gives 1.234568E+07 while 1234567
// stays. Tiny values switch too: 1e-5 gives 1E-05 but 0.0001 stays ".0001". Negative zero writes
// "0". 9999999.5 rounds up into E+07.
TEST(FormatShortTest, SingleKeepsSevenSignificantDigits) {
    struct Row {
        float value;
        const char* expected;
    };
    const Row rows[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.5f, ".5"},
        {-0.25f, "-.25"},
        {1e-5f, "1E-05"},
        {-1e-10f, "-1E-10"},
        {0.0001f, ".0001"},
        {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"},
        {100.0f, "100"},
        {1.5f, "1.5"},
        {123.456f, "123.456"},
        {0.1f, ".1"},
        {99999.99f, "99999.99"},
        {1e20f, "1E+20"},
        {9999999.0f, "9999999"},
        {2.5e-7f, "2.5E-07"},
        {-1234.5f, "-1234.5"},
        {1000000.5f, "1000000"},  // ties at the seventh digit go to the even neighbour
        {1000001.5f, "1000002"},
        {9999999.5f, "1E+07"},
        {3.4028235e38f, "3.402823E+38"},
        {1.4e-45f, "1.401298E-45"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FormatShortSingle(row.value), row.expected) << row.value;
    }
}

// The short form holds the digits of the scientific form with precision 6, whose correct rounding is the
// reference: every magnitude, the neighbours of the powers of ten and values just off a half.
TEST(FormatShortTest, SingleHasTheDigitsOfTheScientificForm) {
    std::vector<float> values;
    // Bit patterns from 1 up to the pattern of infinity, stepped by 4099, cover subnormals and
    // every exponent in about half a million values.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 4099) {
        values.push_back(std::bit_cast<float>(bits));
    }
    // Each power of ten from 1e-45 to 1e38 contributes five neighbouring floats starting just
    // below it, stopping early at an infinite value.
    for (int power = -45; power <= 38; ++power) {
        float near = std::nextafter(std::pow(10.0f, static_cast<float>(power)), 0.0f);
        for (int step = 0; step < 5 && std::isfinite(near); ++step, near = std::nextafter(near, 1e38f)) {
            values.push_back(near);
        }
    }
    // Near a million a float step is 1/16, so n + 0.5 is exact and a true tie at the seventh
    // digit. Dividing by 1024 is exact and gives the same digits at a smaller magnitude.
    for (float half = 1000000.5f; half < 1000010.0f; half += 1.0f) {
        for (const float value : {half, std::nextafter(half, 0.0f), std::nextafter(half, 1e38f)}) {
            values.push_back(value);
            values.push_back(value / 1024);
        }
    }
    int mismatches = 0;
    for (const float magnitude : values) {
        for (const float value : {magnitude, -magnitude}) {
            char scientific[64];
            *std::to_chars(scientific, scientific + 63, value, std::chars_format::scientific, 6).ptr = '\0';
            const std::string shortForm = FormatShortSingle(value);
            // The two texts are compared as numbers because their spellings differ. Only the first
            // four mismatches are reported, but all are counted.
            if (std::strtod(shortForm.c_str(), nullptr) != std::strtod(scientific, nullptr) &&
                ++mismatches < 5) {
                ADD_FAILURE() << scientific << " written as " << shortForm;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Sixteen integer digits switch to the exponent form: 1e15 gives 1E+15 while 999999999999999
// stays, and 1/3 keeps fifteen threes.
TEST(FormatShortTest, DoubleKeepsFifteenSignificantDigits) {
    struct Row {
        double value;
        const char* expected;
    };
    const Row rows[] = {
        {0.0, "0"},
        {0.1, ".1"},
        {1.0 / 3, ".333333333333333"},
        {123456789012.345, "123456789012.345"},
        {1234567.891, "1234567.891"},
        {12345678.0, "12345678"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {1e100, "1E+100"},
        {-2.5e-7, "-2.5E-07"},
        {155000.12345, "155000.12345"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FormatShortDouble(row.value), row.expected) << row.value;
    }
}

}  // namespace
}  // namespace vld
