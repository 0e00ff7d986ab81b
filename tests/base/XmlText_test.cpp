/*
 * Checks the string helpers that cut element and attribute text out of XML without a parser,
 * escape text for XML, and decide whether text can stand as the attributes of a tag.
 */
#include "base/XmlText.h"

#include <gtest/gtest.h>

namespace vld {
namespace {

// An element with content gives that content and sets end to its closing tag. A self-closing
// element gives its attribute text and sets end to its "/>", which for endDate is the last one in
// user.
TEST(GetXmlElementTextTest, GivesContentOrAttributeText) {
    const std::string runtime =
        "<period><userDefined>\r\n"
        "<startDate date=\"2005-01-01\" time=\"00:00:00\"/>\r\n"
        "<endDate date=\"2005-01-03\" time=\"12:00:00\"/>\r\n"
        "</userDefined></period>";
    std::size_t end = 0;
    const std::string user = GetXmlElementText(runtime, "userDefined", 0, end);
    EXPECT_EQ(end, runtime.find("</userDefined>"));
    EXPECT_EQ(GetXmlElementText(user, "startDate", 0, end), "date=\"2005-01-01\" time=\"00:00:00\"");
    EXPECT_EQ(GetXmlElementText(user, "endDate", 0, end), "date=\"2005-01-03\" time=\"12:00:00\"");
    EXPECT_EQ(end, user.rfind("/>"));
}

// start is a character position: from 1, the first <a> at 0 is skipped and the second gives "2",
// with end 12 at its "</a>". An element with attributes and content gives both. An absent name, an
// unclosed element or a start past the text gives ""; for the absent name, end is npos.
TEST(GetXmlElementTextTest, SearchesFromStartAndIsCaseSensitive) {
    const std::string text = "<a>1</a><a>2</a><b k=\"v\">x</b><c/>";
    std::size_t end = 0;
    EXPECT_EQ(GetXmlElementText(text, "a", 1, end), "2");
    EXPECT_EQ(end, 12u);
    EXPECT_EQ(GetXmlElementText(text, "b", 0, end), "k=\"v\">x");
    EXPECT_EQ(GetXmlElementText(text, "A", 0, end), "");
    EXPECT_EQ(end, std::string::npos);
    EXPECT_EQ(GetXmlElementText("<a>open", "a", 0, end), "");
    EXPECT_EQ(GetXmlElementText(text, "a", 999, end), "");
}

// Names match case-sensitively, and a value without its closing quote gives "", just like an
// absent name.
TEST(GetXmlAttributeTextTest, GivesTheQuotedValue) {
    const std::string attributes = "name=\"run\" triggerinvoke=\"2005/01/01 00:00:00\" x=\"open";
    EXPECT_EQ(GetXmlAttributeText(attributes, "triggerinvoke"), "2005/01/01 00:00:00");
    EXPECT_EQ(GetXmlAttributeText(attributes, "Name"), "");
    EXPECT_EQ(GetXmlAttributeText(attributes, "x"), "");
    EXPECT_EQ(GetXmlAttributeText(attributes, "missing"), "");
}

TEST(EscapeXmlTextTest, EscapesMarkupAndKeepsLineBreaksAndLatin1) {
    EXPECT_EQ(EscapeXmlText("a & <b> \"c\"\t\r\n"), "a &amp; &lt;b&gt; &quot;c&quot;&#9;&#13;&#10;");
    EXPECT_EQ(EscapeXmlText("caf\xe9"), "caf\xc3\xa9");
}

// The rejected rows show the rules: at least one name="value" pair, quoted values, whitespace
// between pairs, no repeated name, no raw "<" or bare "&" in a value, and no name starting with a
// digit.
TEST(IsXmlAttributeTextTest, AcceptsOnlyWhatCanStandInATag) {
    const std::pair<const char*, bool> rows[] = {
        {"unit=\"second\" multiplier=\"3600\"", true},
        {" unit = 'hour' ", true},
        {"a=\"x &amp; y &#38; &#x26;\"", true},
        {"xsi:type=\"t\" a.b-c=\"\"", true},
        {"", false},
        {"hourly", false},
        {"unit=second", false},
        {"unit=\"second\"multiplier=\"1\"", false},
        {"unit=\"second\" unit=\"hour\"", false},
        {"unit=\"a<b\"", false},
        {"unit=\"a & b\"", false},
        {"unit=\"a &b\"", false},
        {"unit=\"open", false},
        {"unit=\"x\"/><y a=\"1\"", false},
        {"1a=\"x\"", false},
    };
    for (const auto& [text, valid] : rows) {
        EXPECT_EQ(IsXmlAttributeText(text), valid) << text;
    }
}

}  // namespace
}  // namespace vld
