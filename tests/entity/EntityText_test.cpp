/*
 * Tests the text helpers for entity bodies: trimming line breaks, picking out the PDIN block,
 * replacing one attribute value, and collecting the ids of one keyword from a file into
 * KeyedTexts.
 */
#include "entity/EntityText.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/TempDir.h"

namespace vld {
namespace {

// Both edges lose blanks and line breaks, and each run of doubled CRLF inside loses one pair: two
// pairs become one, three become two.
TEST(EntityTextTest, StripVbCrLfDropsTrailingAndDoubledLineBreaks) {
    struct Case {
        std::string text, stripped;
    };
    const Case cases[] = {
        {"FLBO id '1' ty 1 q_ dw 0 5 0 flbo\r\n\r\n", "FLBO id '1' ty 1 q_ dw 0 5 0 flbo"},
        {"  a \r\n \r\n  ", "a"},
        {"a\r\n\r\nb", "a\r\nb"},
        {"a\r\n\r\n\r\nb", "a\r\n\r\nb"},
        {"a\r\r", "a"},
        {"a\n\n", "a"},
        {"a\r\n\n", "a\r"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        Strip_VbCrLf_FromEntity(text);
        EXPECT_EQ(text, c.stripped) << c.text;
        // The form that writes straight from the text read gives the same bytes.
        std::ostringstream streamed;
        // The streaming path, StrippedEntityEdges then WriteWithSingleLineBreaks, must give the
        // same bytes as the in-place strip for each case.
        WriteWithSingleLineBreaks(streamed, StrippedEntityEdges(c.text));
        EXPECT_EQ(streamed.str(), c.stripped) << c.text;
    }
}

// Runs of blanks inside the block shrink to one, and a quoted value keeps its semicolon and
// colons. A missing or unclosed PDIN, or one inside a quoted name, gives "".
TEST(EntityTextTest, GetPDINFromEntityKeepsQuotedPeriod) {
    struct Case {
        std::string text, block;
    };
    const Case cases[] = {
        {"id '1' ty 0 PDIN 0 0 '' pdin\r\nTBLE\r\n??tble", "PDIN 0 0 '' pdin"},
        {"id '1'  PDIN  1 1  '365;00:00:00'  pdin ty 0", "PDIN 1 1 '365;00:00:00' pdin"},
        {"id '1' ty 0", ""},
        {"id '1' PDIN", ""},
        {"nm 'PDIN 1 pdin' ty 0", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPDINFromEntity(c.text), c.block) << c.text;
    }
}

// When the attribute is found, the result starts with a blank and the tokens before it are joined
// by single blanks. A quoted old value stays quoted, and a bare one stays bare unless the new
// value holds a blank or is empty. Matches inside quotes do not count. An absent attribute leaves
// the text as it is, only trimmed of line ends at its edges.
TEST(EntityTextTest, ReplaceAttributeValue) {
    struct Case {
        std::string text, attribute, value, result;
    };
    const Case cases[] = {
        {"NODE id '3' nm 'a b' ty 1", "ty", "2", " NODE id '3' nm 'a b' ty 2 "},
        {"id '3' ci 'N1'  lt 0  sc 0", "ci", "N7", " id '3' ci 'N7' lt 0  sc 0"},
        {"id '3' nm 'a ty b' lt 0", "ty", "2", " id '3' nm 'a ty b' lt 0"},
        {"id '3' nm 'ty'  lt 0 ty 1", "ty", "5", " id '3' nm 'ty' lt 0 ty 5 "},
        {"id '3'  lt 0", "ty", "2", "id '3'  lt 0"},
        {"\r\nid '3' lt 0\r\n", "ty", "2", "id '3' lt 0"},
        {"id '3' lt 0 ty 1\r\n", " ty ", "5", " id '3' lt 0 ty 5 "},
        // After a tab or a line end as after a blank, and as the first token.
        {"id 'P3'\tdi 'PD1'\trl 0", "di", "PD2", " id 'P3' di 'PD2' rl 0"},
        {"id 'P4'\r\ndi PD1\r\nrl 0", "di", "PD2", " id 'P4' di PD2 rl 0"},
        {"di PD1 id 'P5'", "di", "PD2", " di PD2 id 'P5'"},
        // A new value that holds a blank, or none at all, is quoted.
        {"id 'P2' di PD1 rl 0", "di", "PD 3", " id 'P2' di 'PD 3' rl 0"},
        {"id 'P2' nm x di PD1", "nm", "", " id 'P2' nm '' di PD1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceAttributeValue(c.text, c.attribute, c.value), c.result) << c.text;
    }
}

// Each id is collected once, in the order first seen. This includes entities spread over lines and
// one whose keyword stands alone on its line. The comment line and the RULE entity add nothing.
TEST(EntityTextTest, CollectEntityIdsOncePerIdWithMarker) {
    test::TempDir dir;
    test::WriteFile(dir.file("decispar.rtc"),
                    "PAR3 id 'P1' nm 'first' ty 1 par3\r\n"
                    "PAR3 id 'P2'  ty 0 par3\r\n"
                    "PAR3 id 'P1' ty 1 par3\r\n"
                    "* comment PAR3 id 'X'\r\n"
                    "PAR3 nm 'multi' ty 1\r\n"
                    "  id 'P3'\r\n"
                    "  TBLE\r\n"
                    "  '2005/01/01;00:00:00' 1 <\r\n"
                    "  tble par3\r\n"
                    "PAR3\r\n"
                    "id 'P4' ty 1 par3\r\n"
                    "RULE id 'R1' ty 1 rule\r\n");
    KeyedTexts ids;
    ASSERT_TRUE(CollectEntityIds(dir.file("decispar.rtc"), "PAR3", "", ids));
    EXPECT_EQ(ids.Keys(), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    // With an empty marker each item equals its key.
    EXPECT_EQ(ids.Items(), ids.Keys());

    // The second call replaces what the first collected: P2 is gone, not added to.
    ASSERT_TRUE(CollectEntityIds(dir.file("decispar.rtc"), "PAR3", "ty 1", ids));
    EXPECT_EQ(ids.Keys(), (std::vector<std::string>{"P1", "P3"}));

    // A missing file gives false and leaves the collection empty.
    EXPECT_FALSE(CollectEntityIds(dir.file("missing.rtc"), "PAR3", "", ids));
    EXPECT_EQ(ids.Count(), 0u);
}

}  // namespace
}  // namespace vld
