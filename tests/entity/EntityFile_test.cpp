/*
 * Tests the static EntityFile functions against real files in a temporary folder. They cover
 * looking up an entity body by keyword and id, with or without its table, and rewriting or
 * appending an entity. They also cover filling a table from a PRN file, the bulk reads, and
 * splitting a table out to its own file. The fixture rebuilds one file from kHead, kTableEntity
 * and kTail before each test, so expected texts can be spliced from the same pieces. Further tests
 * check byte-order marks, broken files that must read empty and stay unchanged, and large files
 * compared against an EntityScanner walk over the whole text in memory.
 */
#include "entity/EntityFile.h"

#include <gtest/gtest.h>

#include "base/EntityTokens.h"
#include "entity/EntityScanner.h"
#include "entity/EntityText.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// A comment line, then an entity '1' closed by its lowercase word on the same line; both lines end
// in CRLF.
const std::string kHead = "* boundary conditions\r\nFLBO id '1' st 0 ty 0 h_ wd 0 1.5 0 flbo\r\n";
// Entity '10' carries a PDIN block and a TBLE...tble table and has no line end of its own; the
// CRLF that opens kTail separates it from the next entity.
const std::string kTableEntity =
    "FLBO id '10' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n"
    "'2005/01/01;00:00:00' 1.5 <\r\n'2005/01/01;01:00:00' 2.5 <\r\ntble flbo";
// The tab-indented entity holds its own keyword and closing word inside a quoted name, which must
// not end it. The FLNO cases expect one FLNO only, so the line opened by a semicolon is not read
// as an entity.
const std::string kTail =
    "\r\n\tFLBO id 'flbo x'  nm 'named FLBO flbo'\tst 0 ty 0 q_ dw 0 3 0 flbo\r\n"
    "; FLNO comment\r\nFLNO id '1' ci 'N1' flno\r\n";

class EntityFileTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for every TEST_F, so each test starts from the same bytes
    // whatever an earlier test rewrote.
    EntityFileTest() : file(dir.file("boundary.dat")) { test::WriteFile(file, kHead + kTableEntity + kTail); }

    // Declared before file because members are initialised in declaration order, and file's
    // initialiser calls dir.file.
    test::TempDir dir;
    std::string file;
};

// FindEntity gives the body between the opening keyword and its closing word, table included, with
// the separating blanks trimmed and inner blanks and tabs kept as written. ReadEntity stops the
// body before TBLE. The keyword match is case-sensitive, so "flbo" finds nothing; an absent id, an
// empty id or an absent keyword gives "".
TEST_F(EntityFileTest, FindAndReadEntityById) {
    struct Case {
        std::string keyword, id, complete, withoutTable;
    };
    const std::string tableBody =
        "id '10' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n"
        "'2005/01/01;00:00:00' 1.5 <\r\n'2005/01/01;01:00:00' 2.5 <\r\ntble";
    const Case cases[] = {
        {"FLBO", "1", "id '1' st 0 ty 0 h_ wd 0 1.5 0", "id '1' st 0 ty 0 h_ wd 0 1.5 0"},
        {"FLBO", "10", tableBody, "id '10' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin"},
        {"FLBO", "flbo x", "id 'flbo x'  nm 'named FLBO flbo'\tst 0 ty 0 q_ dw 0 3 0",
         "id 'flbo x'  nm 'named FLBO flbo'\tst 0 ty 0 q_ dw 0 3 0"},
        {"FLNO", "1", "id '1' ci 'N1'", "id '1' ci 'N1'"},
        {"FLBO", "2", "", ""},
        {"FLBO", "", "", ""},
        {"flbo", "1", "", ""},
        {"FLBR", "1", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntityFile::FindEntity(file, c.keyword, c.id), c.complete) << c.keyword << " " << c.id;
        EXPECT_EQ(EntityFile::ReadEntity(file, c.keyword, c.id), c.withoutTable) << c.keyword << " " << c.id;
    }
}

// The new body is written as keyword, blank, body, blank, closing word in place of the old text;
// the CRLF that follows stays, and no line end is added.
TEST_F(EntityFileTest, ReplaceEntityChangesOnlyThatEntity) {
    ASSERT_TRUE(EntityFile::ReplaceEntity(file, "FLBO", "10", "id '10' st 0 ty 0 h_ wd 0 9 0"));
    EXPECT_EQ(test::ReadFile(file), kHead + "FLBO id '10' st 0 ty 0 h_ wd 0 9 0 flbo" + kTail);
}

// An absent id is appended with the file's own line end. The LF file below lacks a final line end,
// so one is put before the new entity and one after it. A file that does not exist gives false and
// is not created.
TEST_F(EntityFileTest, ReplaceEntityAppendsAMissingEntity) {
    ASSERT_TRUE(EntityFile::ReplaceEntity(file, "FLBO", "new", "id 'new' ty 0"));
    EXPECT_EQ(test::ReadFile(file), kHead + kTableEntity + kTail + "FLBO id 'new' ty 0 flbo\r\n");

    const std::string lfFile = dir.file("network.cn");
    test::WriteFile(lfFile, "FLNO id '1' flno\nFLNO id '2' flno");
    ASSERT_TRUE(EntityFile::ReplaceEntity(lfFile, "FLBO", "3", "id '3'"));
    EXPECT_EQ(test::ReadFile(lfFile), "FLNO id '1' flno\nFLNO id '2' flno\nFLBO id '3' flbo\n");

    EXPECT_FALSE(EntityFile::ReplaceEntity(dir.file("missing.dat"), "FLBO", "3", "id '3'"));
}

// The PRN's comment line and blank line are dropped, so only its two rows enter the table. Entity
// '1' was on one line; its TBLE now starts a new line, and "tble flbo" keeps the CRLF that
// followed the old closer.
TEST_F(EntityFileTest, ReplaceEntityWithTableFillsPlaceholderAndOldTable) {
    test::WriteFile(dir.file("rows.prn"),
                    "* Location: 1\r\n'2006/01/01;00:00:00' 7 <\r\n\r\n'2006/01/02;00:00:00' 8 <\r\n");
    const std::string rows = "'2006/01/01;00:00:00' 7 <\r\n'2006/01/02;00:00:00' 8 <\r\n";

    const std::string body = EntityFile::ReadEntity(file, "FLBO", "1") + TablePlaceholder("\r\n");
    ASSERT_TRUE(EntityFile::ReplaceEntityWithTable(file, "FLBO", "1", body, dir.file("rows.prn")));
    const std::string head =
        "* boundary conditions\r\nFLBO id '1' st 0 ty 0 h_ wd 0 1.5 0\r\nTBLE\r\n" + rows + "tble flbo\r\n";
    EXPECT_EQ(test::ReadFile(file), head + kTableEntity + kTail);

    // A body that already holds a table has its old rows replaced by the PRN rows, with the PDIN
    // block kept.
    const std::string old = EntityFile::FindEntity(file, "FLBO", "10");
    ASSERT_TRUE(EntityFile::ReplaceEntityWithTable(file, "FLBO", "10", old, dir.file("rows.prn")));
    EXPECT_EQ(test::ReadFile(file), head + "FLBO id '10' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n" +
                                        rows + "tble flbo" + kTail);
}

// Three refusals: a body with no TBLE, a TBLE that has no closing tble and no placeholder, and a
// placeholder whose PRN file does not exist. The file's bytes must not change in any of them.
TEST_F(EntityFileTest, ReplaceEntityWithTableRefusesWithoutTableOrRows) {
    const std::string before = test::ReadFile(file);
    test::WriteFile(dir.file("rows.prn"), "'2006/01/01;00:00:00' 7 <\r\n");
    EXPECT_FALSE(EntityFile::ReplaceEntityWithTable(file, "FLBO", "1", "id '1' ty 0", dir.file("rows.prn")));
    EXPECT_FALSE(EntityFile::ReplaceEntityWithTable(file, "FLBO", "1", "id '1' TBLE\r\n'x' 1 <",
                                                    dir.file("rows.prn")));
    EXPECT_FALSE(
        EntityFile::ReplaceEntityWithTable(file, "FLBO", "1", "id '1' TBLE ??tble", dir.file("none.prn")));
    EXPECT_EQ(test::ReadFile(file), before);
}

// ok tells a readable file apart from a missing one; both can give an empty list.
TEST_F(EntityFileTest, ReadAllEntitiesIdsAndValues) {
    bool ok = false;
    EXPECT_EQ(EntityFile::ReadAllEntities(file, "FLNO", ok), (std::vector<std::string>{"id '1' ci 'N1'"}));
    EXPECT_TRUE(ok);
    const std::vector<std::string> bodies =
        EntityFile::ReadAllEntities(file, "FLBO", EntityFile::BodyForm::WithoutTable, ok);
    EXPECT_EQ(bodies, (std::vector<std::string>{"id '1' st 0 ty 0 h_ wd 0 1.5 0",
                                                "id '10' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin",
                                                "id 'flbo x'  nm 'named FLBO flbo'\tst 0 ty 0 q_ dw 0 3 0"}));
    EXPECT_TRUE(EntityFile::ReadAllEntities(dir.file("missing.dat"), "FLBO", ok).empty());
    EXPECT_FALSE(ok);

    // ReadAttributeValues drops repeats. The three entities hold ty 0, 1 and 0, which gives
    // "0","1" in the order first seen.
    EXPECT_EQ(EntityFile::ReadEntityIds(file, "FLBO"), (std::vector<std::string>{"1", "10", "flbo x"}));
    EXPECT_EQ(EntityFile::ReadAttributeValues(file, "FLBO", "ty"), (std::vector<std::string>{"0", "1"}));

    // Keys follow the file's order, not the order asked ("1" before "flbo x"), and the unknown id
    // "zz" is left out.
    const KeyedTexts found = EntityFile::ReadEntitiesForIds(file, "FLBO", {"flbo x", "zz", "1"});
    EXPECT_EQ(found.Keys(), (std::vector<std::string>{"1", "flbo x"}));
    EXPECT_EQ(*found.Find("1"), "id '1' st 0 ty 0 h_ wd 0 1.5 0");
}

// Only the rows between the TBLE line and tble are written out. An entity without a table gives
// false and creates no file.
TEST_F(EntityFileTest, SplitEntityTableWritesRowsOfATable) {
    const std::string table = dir.file("tmptbl.$$$");
    EXPECT_TRUE(EntityFile::SplitEntityTable(file, "FLBO", "10", table));
    EXPECT_EQ(test::ReadFile(table), "'2005/01/01;00:00:00' 1.5 <\r\n'2005/01/01;01:00:00' 2.5 <\r\n");
    EXPECT_FALSE(EntityFile::SplitEntityTable(file, "FLBO", "1", dir.file("other.$$$")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.$$$")));
}

// Files that other programs saved with a UTF-8 byte-order mark: the mark is no part of the first
// entity, stays where it is when an entity is rewritten, and never reaches a table from a PRN file.
TEST(EntityFileByteOrderMarkTest, TheMarkIsSkippedAndKept) {
    // In the CRLF round the PRN's rows end in LF, yet the expected file shows them with CRLF, so
    // table rows take the target file's line end.
    const std::string bom = "\xEF\xBB\xBF";
    test::TempDir dir;
    const std::string file = dir.file("lateral.dat");
    const std::string prn = dir.file("rows.prn");
    test::WriteFile(prn, bom + "'2006/01/01;00:00:00' 7 <\n");
    for (const std::string lineEnd : {"\r\n", "\n"}) {
        const std::string second = "FLBR id '2' sc 0 lt 0 dc lt 0 2 0 flbr" + lineEnd;
        test::WriteFile(file, bom + "FLBR id '1' sc 0 lt 0 dc lt 0 1 0 flbr" + lineEnd + second);
        EXPECT_EQ(EntityFile::FindEntity(file, "FLBR", "1"), "id '1' sc 0 lt 0 dc lt 0 1 0");
        EXPECT_EQ(EntityFile::ReadEntityIds(file, "FLBR"), (std::vector<std::string>{"1", "2"}));
        KeyedTexts ids;
        ASSERT_TRUE(CollectEntityIds(file, "FLBR", "", ids));
        EXPECT_EQ(ids.Keys(), (std::vector<std::string>{"1", "2"}));

        ASSERT_TRUE(EntityFile::ReplaceEntityWithTable(file, "FLBR", "1", "id '1' dc lt 1 TBLE ??tble", prn));
        EXPECT_EQ(test::ReadFile(file), bom + "FLBR id '1' dc lt 1 TBLE" + lineEnd +
                                            "'2006/01/01;00:00:00' 7 <" + lineEnd + "tble flbr" + lineEnd +
                                            second);
    }
}

TEST(EntityFileBadInputTest, BrokenFilesGiveEmptyResultsAndStayUnchanged) {
    // Built from an array and its length so the embedded NUL bytes stay in the string; only the
    // array's terminating NUL is cut off by sizeof - 1.
    const char kJunk[] = "\0\xff'FLBO\x01 id '1\r\n\0 flbo''\x80TBLE tble\n\0FLBO id '1' \xfe";
    struct Case {
        std::string name, content, found1;
    };
    // The unterminated quote case finds '1' closed on the next line, while a quote opened on the
    // closer's own line hides the closer. An open quote thus reaches only to its line end. A table
    // lacking tble is still found, but it cannot be split or refilled.
    const Case cases[] = {
        {"empty", "", ""},
        {"unclosed", "FLBO id '1' ty 0\r\n", ""},
        {"closing before opening", "flbo FLBO id '1' ty 0", ""},
        {"unterminated quote", "FLBO id '1' nm 'open\r\nty 0 flbo\r\nFLBO id '2' flbo",
         "id '1' nm 'open\r\nty 0"},
        {"quote swallowing the closing keyword", "FLBO id '1' nm 'x flbo\r\n", ""},
        {"table without tble", "FLBO id '1' TBLE\r\n'2005/01/01;00:00:00' 1 <\r\nflbo",
         "id '1' TBLE\r\n'2005/01/01;00:00:00' 1 <"},
        {"binary junk", std::string(kJunk, sizeof kJunk - 1), ""},
        {"keywords only", "FLBO flbo FLBO", ""},
    };
    test::TempDir dir;
    const std::string file = dir.file("broken.dat");
    test::WriteFile(dir.file("rows.prn"), "'2006/01/01;00:00:00' 7 <\r\n");
    for (const Case& c : cases) {
        test::WriteFile(file, c.content);
        bool ok = false;
        EXPECT_EQ(EntityFile::FindEntity(file, "FLBO", "1"), c.found1) << c.name;
        EntityFile::ReadAllEntities(file, "FLBO", EntityFile::BodyForm::WithoutTable, ok);
        // Every case is a readable file, so ok holds even for junk; only an unreadable file clears
        // it.
        EXPECT_TRUE(ok) << c.name;
        EXPECT_FALSE(EntityFile::SplitEntityTable(file, "FLBO", "1", dir.file("tmp.$$$"))) << c.name;
        EXPECT_FALSE(EntityFile::ReplaceEntityWithTable(
            file, "FLBO", "1", EntityFile::FindEntity(file, "FLBO", "1"), dir.file("rows.prn")))
            << c.name;
        EXPECT_EQ(test::ReadFile(file), c.content) << c.name;
    }
}

// Files of several read blocks: entities cut by a block's end, a long stretch without the keyword and an
// opening keyword that never closes give what a walk over the whole text in memory gives.
TEST(EntityFileLargeTest, FilesOfManyBlocksReadAsTheWholeText) {
    // Over 1.5 MB with no keyword, so at least the first read block holds no entity.
    std::string text = std::string(1500000, 'x') + "\r\n";  // over a block without the keyword
    for (int i = 0; i < 60000; ++i) {
        const std::string id = "'B" + std::to_string(i) + "'";
        // Four of every five entities span lines with a table and a closer on its own line; every
        // fifth is a one-line entity.
        text += i % 5 != 0 ? "FLBO id " + id + " ty 1 TBLE\r\n'2005/01/01;00:00:00' 1.5 <\r\ntble\r\nflbo\r\n"
                           : "FLBO id " + id + " ty 0 h_ wd 0 1.5 0 flbo\r\n";
    }
    // An opening keyword followed by 1.2 MB with no closer. Whatever the in-memory scanner makes
    // of it is the expected result.
    const std::string unclosed = "FLBO id 'open' ty 0\r\n" + std::string(1200000, 'y');
    test::TempDir dir;
    const std::string file = dir.file("boundary.dat");
    for (const std::string& content : {text, text + unclosed}) {
        test::WriteFile(file, content);
        std::vector<std::string> expectedIds;
        EntityScanner scanner(content, "FLBO");
        for (EntitySpan span; scanner.Next(span);) {
            expectedIds.push_back(std::string(entity::FindAttributeValue(scanner.Body(span), "id").text));
        }
        ASSERT_EQ(EntityFile::ReadEntityIds(file, "FLBO"), expectedIds);
        // The first, two middle and the last ids, and the one that never closes.
        for (const std::string id : {"B0", "B4711", "B12345", "B59999", "open"}) {
            EntitySpan span;
            EntityScanner whole(content, "FLBO");
            const std::string expected = whole.FindId(id, span) ? std::string(whole.Body(span)) : "";
            EXPECT_EQ(EntityFile::FindEntity(file, "FLBO", id), expected) << id;
        }
    }
}

// Entities whose opening keyword stands after blanks, with tables long enough that every end of a read
// block falls inside one of them after its opening line, are all found as in the whole text.
TEST(EntityFileLargeTest, IndentedEntitiesAcrossBlockEnds) {
    test::TempDir dir;
    const std::string file = dir.file("boundary.dat");
    for (const std::string indent : {" ", "\t", "  \t "}) {
        std::string text;
        // The loop runs until the text reaches 2.5 MB. Each entity holds 100 table rows, so block
        // ends fall inside the rows.
        for (int i = 0; text.size() < 2500000; ++i) {
            text +=
                indent + "FLBO id 'B" + std::to_string(i) + "' ty 1 q_ dt 1 0 0\r\n" + indent + "TBLE\r\n";
            for (int row = 0; row < 100; ++row) {
                text += indent + "'2005/01/01;00:00:00' 1.5 <\r\n";
            }
            text += indent + "tble flbo\r\n";
        }
        test::WriteFile(file, text);
        std::vector<std::string> expectedIds;
        EntityScanner scanner(text, "FLBO");
        for (EntitySpan span; scanner.Next(span);) {
            expectedIds.push_back(std::string(entity::FindAttributeValue(scanner.Body(span), "id").text));
        }
        EXPECT_EQ(EntityFile::ReadEntityIds(file, "FLBO"), expectedIds) << "indent '" << indent << "'";
        // The last entity's body stops before TBLE with the CRLF and indent in front of TBLE
        // trimmed away.
        EXPECT_EQ(EntityFile::ReadEntity(file, "FLBO", expectedIds.back()),
                  "id '" + expectedIds.back() + "' ty 1 q_ dt 1 0 0");
    }
}

}  // namespace
}  // namespace vld
