/*
 * Tests the static EntityParser helpers on the text of entity records. Tokens are separated by
 * blanks, and a single-quoted name is one token. An attribute's values are the tokens after its
 * name, and a table is the block between the words TBLE and tble.
 */
#include "base/EntityParser.h"

#include <gtest/gtest.h>

namespace vld {
namespace {

// NextToken removes the token and the blanks after it from the text, tab and CR LF included, and
// returns the token without its quotes. A quote left open runs to the end. With a word as
// delimiter, the text before it is the token, trailing blank kept, or the whole text when the word
// is absent.
TEST(EntityParserTest, NextTokenTakesTokenAndFollowingBlanks) {
    struct Case {
        std::string text, delimiter, token, rest;
    };
    const Case cases[] = {
        {"id '1' ty 0", " ", "id", "'1' ty 0"},
        {"'a b'  c", " ", "a b", "c"},
        {"  x  ", " ", "x", ""},
        {"", " ", "", ""},
        {"''", " ", "", ""},
        {"'unterminated name", " ", "unterminated name", ""},
        {"pdin\r\nTBLE\r\n", " ", "pdin", "TBLE\r\n"},
        {"a\tb", " ", "a", "b"},
        {"veldo version 2.10 build 7", "version", "veldo ", "2.10 build 7"},
        {"2.10", "version", "2.10", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(EntityParser::NextToken(text, c.delimiter), c.token) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

// Names inside quotes never match, and a name with no token after it gives "". So does a name that
// appears only inside the TBLE...tble block.
TEST(EntityParserTest, GetAttributeValueIgnoresQuotedNames) {
    struct Case {
        std::string text, attribute, value;
    };
    const Case cases[] = {
        {"id '12' ty 1 q_ dw 0 2.5 0", "ty", "1"},
        {"id '12' ty 1", "id", "12"},
        {"nm 'ty 9' ty 2", "ty", "2"},
        {"nm 'ty' ty 3", "ty", "3"},
        {"id '12' nm 'x'", "ci", ""},
        {"id '12' ty", "ty", ""},
        {"id 'B1'\r\nci 'N4' lt 0", "ci", "N4"},
        {"id '1' TBLE\r\n'2005/01/01;00:00:00' 1 ty <\r\ntble", "ty", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntityParser::GetAttributeValue(c.text, c.attribute), c.value) << c.text;
    }
}

// Index 0 stays empty and values are numbered from 1. Positions past the record's end come back as
// empty strings.
TEST(EntityParserTest, GetAttributeValuesNumbersTokensFromOne) {
    const std::vector<std::string> values =
        EntityParser::GetAttributeValues("id '1' q_ dw 0 2.5 0 sc 0", "q_", 4);
    EXPECT_EQ(values, (std::vector<std::string>{"", "dw", "0", "2.5", "0"}));
    EXPECT_EQ(EntityParser::GetAttributeValues("id '1' lt 5", "lt", 3),
              (std::vector<std::string>{"", "5", "", ""}));
    EXPECT_EQ(EntityParser::GetAttributeValues("id '1'", "lt", 2), (std::vector<std::string>{"", "", ""}));
}

// Each table row comes back without leading tabs and ends with CR LF. Question marks before tble
// count as a row. No table, or one without its closing tble, gives "".
TEST(EntityParserTest, TableTextAndRemoval) {
    const std::string body =
        "id '1' ty 0 PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 1.5 <\r\n\t'2005/01/02;00:00:00' 2 "
        "<\r\ntble";
    EXPECT_EQ(EntityParser::GetTableText(body),
              "'2005/01/01;00:00:00' 1.5 <\r\n'2005/01/02;00:00:00' 2 <\r\n");
    EXPECT_EQ(EntityParser::GetTableText("id '1' TBLE\r\n??tble"), "??\r\n");
    EXPECT_EQ(EntityParser::GetTableText("id '1' ty 0"), "");
    EXPECT_EQ(EntityParser::GetTableText("id '1' TBLE\r\n'2005/01/01;00:00:00' 1 <"), "");

    struct Case {
        std::string body, removed;
    };
    // The table and the blanks before it are cut. A quoted 'TBLE' is no table, and an unclosed
    // table is removed to the end.
    const Case cases[] = {
        {body, "id '1' ty 0 PDIN 0 0 '' pdin"},
        {"id '1' ty 0", "id '1' ty 0"},
        {"id '1' nm 'TBLE' ty 0", "id '1' nm 'TBLE' ty 0"},
        {"id '1'\r\nTBLE\r\n??tble", "id '1'"},
        {"id '1' TBLE\r\n'2005/01/01;00:00:00' 1 <", "id '1'"},
    };
    for (const Case& c : cases) {
        std::string text = c.body;
        EntityParser::RemoveTable(text);
        EXPECT_EQ(text, c.removed) << c.body;
    }
}

// Quotes are stripped, index 0 is empty, tokens past the count asked for are dropped, and missing
// ones are "".
TEST(EntityParserTest, SplitTableRowGivesExpectedTokens) {
    EXPECT_EQ(EntityParser::SplitTableRow("'2005/01/01;00:00:00' 1.5 <", 3),
              (std::vector<std::string>{"", "2005/01/01;00:00:00", "1.5", "<"}));
    EXPECT_EQ(EntityParser::SplitTableRow("0.5 2 3 <", 2), (std::vector<std::string>{"", "0.5", "2"}));
    EXPECT_EQ(EntityParser::SplitTableRow("", 1), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace vld
