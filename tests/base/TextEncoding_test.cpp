/*
 * Checks the text-encoding helpers and the missing-value test: removing a UTF-8 byte-order mark,
 * making text fit XML 1.0, decoding file contents by their mark and writing them back, and telling
 * a missing number from a real one.
 */
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/MissingValue.h"

namespace vld {
namespace {

// Only a complete mark at byte 0 is removed, and only one: a trailing mark, an incomplete one and
// a second mark all stay as text.
TEST(TextEncoding, AByteOrderMarkIsSkippedOnlyAtTheStart) {
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB\xBF[General]"), "[General]");
    EXPECT_EQ(SkipUtf8Bom("[General]\xEF\xBB\xBF"), "[General]\xEF\xBB\xBF");
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(SkipUtf8Bom("\xEF\xBB\xBF\xEF\xBB\xBFx"),
              "\xEF\xBB\xBFx");  // one mark only: a second one is text
}

TEST(TextEncoding, XmlTextReplacesWhatXml10CannotHold) {
    const std::string replacement = "\xEF\xBF\xBD";
    // The std::string built with length 13 keeps the embedded NUL that a plain literal would end
    // at. Each of its three control characters becomes one replacement, while tab, LF and CR pass.
    // Bytes that do not form valid UTF-8 are taken as Latin-1 and converted.
    const std::pair<std::string, std::string> rows[] = {
        {"plain & <markup> stays for the escaping", "plain & <markup> stays for the escaping"},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {std::string("nul\0bell\x07"
                     "esc\x1B",
                     13),
         "nul" + replacement + "bell" + replacement + "esc" + replacement},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\xA7", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\xA7"},  // UTF-8 passes
        {"a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF"
         "c",
         "a" + replacement + "b" + replacement + "c"},                                 // U+FFFE, U+FFFF
        {"\xC3\xA9\xED\xA0\x80\xED\xBF\xBF", "\xC3\xA9" + replacement + replacement},  // surrogates
        {"\xE9t\xE9\x01", "\xC3\xA9t\xC3\xA9" + replacement},                          // Latin-1
        {"\x85\xA0", "\xC2\x85\xC2\xA0"},  // C1 characters are allowed in XML 1.0
    };
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(ToXmlText(text), expected) << text;
    }
}

// Each row also encodes the decoded text with the detected encoding and expects the original bytes
// back. Content without a mark is Bytes and passes unchanged, even Latin-1.
TEST(TextEncoding, FileTextLosesItsMarkAndUtf16BecomesUtf8AndBack) {
    struct Row {
        std::string content;
        std::string text;
        TextFileEncoding encoding;
    };
    // Explicit lengths keep the zero bytes inside the UTF-16 units; the rows expect both strings
    // to decode to the same text.
    const std::string utf16le("\xFF\xFE[\0G\0]\0\r\0\n\0\xE9\0=\0\x3C\xD8\x27\xDF", 20);
    const std::string utf16be("\xFE\xFF\0[\0G\0]\0\r\0\n\0\xE9\0=\xD8\x3C\xDF\x27", 20);
    const Row rows[] = {
        {"[General]\r\nkey=1\r\n", "[General]\r\nkey=1\r\n", TextFileEncoding::Bytes},
        {"\xE9t\xE9", "\xE9t\xE9", TextFileEncoding::Bytes},  // bytes without a mark are left alone
        {"\xEF\xBB\xBF[General]\n", "[General]\n", TextFileEncoding::Utf8WithMark},
        {utf16le, "[G]\r\n\xC3\xA9=\xF0\x9F\x8C\xA7", TextFileEncoding::Utf16LittleEndian},
        {utf16be, "[G]\r\n\xC3\xA9=\xF0\x9F\x8C\xA7", TextFileEncoding::Utf16BigEndian},
        {"", "", TextFileEncoding::Bytes},
    };
    for (const Row& row : rows) {
        const FileText decoded = DecodeFileText(row.content);
        EXPECT_EQ(decoded.text, row.text);
        EXPECT_EQ(decoded.encoding, row.encoding);
        EXPECT_EQ(EncodeFileText(decoded.text, decoded.encoding), row.content);
    }
    // Broken UTF-16 still gives text: a lone surrogate and half a unit become replacement characters.
    EXPECT_EQ(DecodeFileText(std::string("\xFF\xFE"
                                         "a\0\x00\xD8"
                                         "b\0c",
                                         9))
                  .text,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    // Written back as UTF-16, a Latin-1 byte among UTF-8 text is one character.
    EXPECT_EQ(EncodeFileText("\xE9=\xC3\xA9", TextFileEncoding::Utf16LittleEndian),
              std::string("\xFF\xFE\xE9\0=\0\xE9\0", 8));
}

// For IsMissing(value, missing), a NaN value is always missing, and a number only when it equals
// the missing value. So with NaN as the missing value, 0, -999 and infinity all count as present.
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
