/*
 * Checks reading one item's absolute-time table from a water-quality boundary file and rewriting
 * it with rows taken from a PRN table. The fixture writes kFile and a Salinity PRN table. Update
 * reads the item with GetWQEntity and then passes the result to WriteWQEntity. The tests compare
 * the whole rewritten file, the backup left at file + "_org", and the prompts collected by the
 * recording sink.
 */
#include "entity/WaterQualityFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// Items as the water-quality engine's own editor writes them: B1 of one substance, B2 of two (rows with
// a comment among them), B3 without an absolute-time table, B4 of Temperature only, last.
const std::string kB1 =
    "ITEM\r\nUSEFOR 'B1' 'B1'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' 'Salinity'\r\n"
    "DATA 'Salinity'\r\n'2005/01/01-00:00:00' 1.5\r\n'2005/01/02-00:00:00' 2\r\n";
// The B2 header is kept apart so the expected split output can reuse it.
const std::string kB2Head = "ITEM\r\nUSEFOR 'B2' 'B2'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\n";
const std::string kB2 = kB2Head +
                        "USEFOR 'Salinity' 'Salinity'\r\nUSEFOR 'Temperature' 'Temperature'\r\n"
                        "DATA 'Salinity' 'Temperature'\r\n; rows of B2\r\n"
                        "'2005/01/01-00:00:00' 30 12.5\r\n'2005/01/02-00:00:00' 31 -1.25\r\n";
const std::string kRest =
    "ITEM\r\nUSEFOR 'B3' 'B3'\r\nBLOCK\r\nCONCENTRATION\r\nUSEFOR 'Salinity' 'Salinity'\r\nDATA "
    "'Salinity'\r\n"
    "0 5\r\n\r\nITEM\r\nUSEFOR 'B4' 'B4'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\n"
    "USEFOR 'Temperature' 'Temperature'\r\nDATA 'Temperature'\r\n'2005/01/01-00:00:00' 9\r\n";
// The layout is: a comment line, B1, a blank line, B2, a blank line, then B3 and B4 with a blank
// line between them.
const std::string kFile = "; water quality boundaries\r\n" + kB1 + "\r\n" + kB2 + "\r\n" + kRest;

// This is what the fixture's PRN table becomes: ';' turns into '-', the header and '<' markers go,
// and lines end in CR LF.
const std::string kNewRows = "'2005/01/01-00:00:00' 7\r\n'2005/01/03-00:00:00' 8\r\n";

class WaterQualityFileTest : public ::testing::Test {
  protected:
    WaterQualityFileTest() {
        test::WriteFile(file, kFile);
        test::WriteFile(table,
                        "* Location: B, Parameter: Salinity\r\n'2005/01/01;00:00:00' 7 <\r\n"
                        "'2005/01/03;00:00:00' 8\r\n");
    }

    bool Update(const std::string& id, const std::string& substance) {
        WQItemTable read;
        // The write runs only when the read succeeds, and it uses the item position and values the
        // read left in read.
        return GetWQEntity(messages, file, id, substance, read, true) &&
               WriteWQEntity(messages, file, id, read, substance, table);
    }

    test::RecordingSink sink;
    Reporter messages{sink};
    test::TempDir dir;
    // These initializers call dir.file, which works because dir is declared, and so built, above
    // them.
    std::string file = dir.file("Boundwq.dat");
    std::string table = dir.file("salinity.prn");
};

TEST_F(WaterQualityFileTest, AnItemOfOneSubstanceGetsItsRowsReplacedInPlace) {
    ASSERT_TRUE(Update("B1", "Salinity"));
    // B1 keeps its lines up to the first row; its rows are replaced, and the blank line after them
    // stays.
    const std::string b1 = kB1.substr(0, kB1.find("'2005/01/01")) + kNewRows + "\r\n";
    EXPECT_EQ(test::ReadFile(file), "; water quality boundaries\r\n" + b1 + kB2 + "\r\n" + kRest);
    EXPECT_EQ(test::ReadFile(file + "_org"), kFile);
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(WaterQualityFileTest, AnItemOfTwoSubstancesIsSplitAndItsOldRowsRespaced) {
    ASSERT_TRUE(Update("B2", "Salinity"));
    // The old B2 loses Salinity from its DATA line, and its rows keep only the Temperature column,
    // respaced: " 30 12.5" becomes "   12.5". A new B2 item holding only Salinity follows, with
    // the new rows and a blank line.
    EXPECT_EQ(test::ReadFile(file),
              "; water quality boundaries\r\n" + kB1 + kB2Head +
                  "USEFOR 'Temperature' 'Temperature'\r\nDATA 'Temperature'\r\n; rows of B2\r\n"
                  "'2005/01/01-00:00:00'   12.5\r\n'2005/01/02-00:00:00'  -1.25\r\n"
                  "\r\nITEM\r\nUSEFOR 'B2' 'B2'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\n"
                  "USEFOR 'Salinity' 'Salinity'\r\nDATA         'Salinity'\r\n" +
                  kNewRows + "\r\n" + kRest)
        << "the blank line between B1 and B2 goes, comments stay";
}

TEST_F(WaterQualityFileTest, ASecondUpdateFindsTheSplitItemAndReplacesTheBackup) {
    ASSERT_TRUE(Update("B2", "Salinity"));
    const std::string afterFirst = test::ReadFile(file);
    ASSERT_TRUE(Update("B2", "Salinity"));
    EXPECT_EQ(test::ReadFile(file + "_org"), afterFirst);
    std::string expected = afterFirst;
    // The second run rewrites the new B2 block. Its DATA line goes back to single spacing and the
    // blank line in front of it goes, while the backup now holds the first result.
    expected.replace(expected.find("\r\n\r\nITEM\r\nUSEFOR 'B2'"), 2, "");
    expected.replace(expected.find("DATA         'Salinity'"), 23, "DATA 'Salinity'");
    EXPECT_EQ(test::ReadFile(file), expected) << "the new block of B2 is the one rewritten";
}

TEST_F(WaterQualityFileTest, AnItemThatCannotTakeTheRowsLeavesTheFileUnchanged) {
    struct Case {
        std::string id, substance;
    };
    // No absolute-time table; the last item lacks the substance; a PRN class value names none; no item.
    for (const Case& c :
         {Case{"B3", "Salinity"}, Case{"B4", "Salinity"}, Case{"B1", ""}, Case{"B9", "Salinity"}}) {
        sink.boxes.clear();
        EXPECT_FALSE(Update(c.id, c.substance)) << c.id;
        EXPECT_EQ(test::ReadFile(file), kFile) << c.id;
        EXPECT_FALSE(std::filesystem::exists(file + "_org")) << c.id;
        ASSERT_EQ(sink.boxes.size(), 1u) << c.id;
        EXPECT_EQ(sink.boxes[0].prompt,
                  "Item not found in file " + file + " for item " + c.id + " for parameter " + c.substance);
    }
}

TEST_F(WaterQualityFileTest, ListsTheItemsWithAnAbsoluteTimeTable) {
    std::vector<std::string> ids;
    ASSERT_TRUE(GetWQEntitiesWithoutTbl(messages, file, ids, true));
    // With the flag set, only items with ABSOLUTE TIME are listed (B3 is a BLOCK item). Without
    // it, every item is listed in file order.
    EXPECT_EQ(ids, (std::vector<std::string>{"B1", "B2", "B4"}));
    ASSERT_TRUE(GetWQEntitiesWithoutTbl(messages, file, ids, false));
    EXPECT_EQ(ids, (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
    ids = {"kept"};
    // A missing file still returns true, and the list is left untouched rather than cleared.
    EXPECT_TRUE(GetWQEntitiesWithoutTbl(messages, dir.file("missing.dat"), ids, true));
    EXPECT_EQ(ids, std::vector<std::string>{"kept"});
}

TEST_F(WaterQualityFileTest, ReadsFilesWrittenByOtherPrograms) {
    // LF lines, tabs, keywords in other letter case, a byte-order mark and no final line break.
    test::WriteFile(file,
                    "\xEF\xBB\xBFitem\n\tUSEFOR\t'B 1'\t'B 1'\nAbsolute\tTime\nconcentration\n"
                    "usefor 'Temperature'\nusefor 'Salinity'\nData 'Salinity' 'Temperature'\n"
                    "  '2005/01/01-06:00:00'\t3\t4.5");
    WQItemTable read;
    ASSERT_TRUE(GetWQEntity(messages, file, "B 1", "Salinity", read, true));
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.item, 1);
    EXPECT_EQ(read.substances, (std::vector<std::string>{"Temperature", "Salinity"}));
    ASSERT_EQ(read.values.size(), 1u);
    // Values follow the USEFOR order, not the DATA column order. DATA gives Salinity 3 and
    // Temperature 4.5, while substances are Temperature then Salinity, hence {4.5, 3}.
    EXPECT_EQ(read.values[0], (std::vector<double>{4.5, 3}));
    ASSERT_TRUE(WriteWQEntity(messages, file, "B 1", read, "Salinity", table));
    // The rewrite drops the byte-order mark, ends every line in CR LF, and keeps the untouched
    // header lines with their tabs and letter case.
    EXPECT_EQ(
        test::ReadFile(file),
        "item\r\n\tUSEFOR\t'B 1'\t'B 1'\r\nAbsolute\tTime\r\nconcentration\r\nusefor 'Temperature'\r\n"
        "DATA 'Temperature'\r\n'2005/01/01-06:00:00'   4.5\r\n\r\nITEM\r\nUSEFOR 'B 1' 'B 1'\r\n"
        "ABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' 'Salinity'\r\nDATA         'Salinity'\r\n" +
            kNewRows + "\r\n");
}

TEST_F(WaterQualityFileTest, ALargeFileIsRewrittenLikeASmallOne) {
    // Over a few MB, items of LF and of CR LF lines with blank lines between them; the last is updated.
    std::string content, expected;
    int item = 0;
    // Copies of B1 renamed A0, A1, … are added until the content reaches 3,000,000 bytes. The two
    // replaces rename both 'B1' on the USEFOR line.
    for (; content.size() < 3'000'000; ++item) {
        std::string text = kB1;
        text.replace(text.find("B1"), 2, "A" + std::to_string(item));
        text.replace(text.find("B1"), 2, "A" + std::to_string(item));
        expected += text;
        // One item in three loses its CRs, and odd items are followed by an LF blank line instead
        // of a CR LF one. This mixes both line ends in a single file.
        if (item % 3 == 1) {
            std::erase(text, '\r');
        }
        content += text + (item % 2 ? "\n" : "\r\n");
    }
    test::WriteFile(file, content + kFile);
    ASSERT_TRUE(Update("B4", "Temperature"));
    std::string b4 = kRest.substr(0, kRest.find("'2005/01/01")) + kNewRows + "\r\n";
    // In this file every line comes out CR LF, and no blank line is left in front of the updated
    // item, including the one between B3 and B4.
    b4.replace(b4.find("\r\n\r\n"), 2, "");
    const std::string before = "; water quality boundaries\r\n" + kB1 + kB2;
    // Comparing with == keeps a failure from printing both multi-megabyte texts.
    EXPECT_TRUE(test::ReadFile(file) == expected + before + b4) << "items " << item;
    EXPECT_TRUE(test::ReadFile(file + "_org") == content + kFile);
}

TEST_F(WaterQualityFileTest, RowsThatCannotBeReadFailTheRead) {
    struct Case {
        std::string data, rows, error;
    };
    // Failing rows: a DATA column naming no USEFOR substance gives Error 9, and a time without its
    // clock part gives Error 13. An unclosed quote leaves an empty value, and a non-number value
    // also gives Error 13. Each case shows a single box.
    const Case cases[] = {
        {"DATA 'Salinity' 'Oxygen'", "'2005/01/01-00:00:00' 1 2",
         "Error 9 (Subscript out of range: column 2 of the DATA line is no substance of item B1)"},
        {"DATA 'Salinity' 'Temperature'", "'2005/01/01' 1 2",
         "Error 13 (Type mismatch: '2005/01/01' is no time yyyy/mm/dd-hh:nn:ss)"},
        {"DATA 'Salinity' 'Temperature'", "'2005/01/01-00:00:00 1 2",
         "Error 13 (Type mismatch: '' is no number)"},
        {"DATA 'Salinity' 'Temperature'", "'2005/01/01-00:00:00' 1 x",
         "Error 13 (Type mismatch: 'x' is no number)"},
    };
    for (const Case& c : cases) {
        sink.boxes.clear();
        test::WriteFile(file,
                        "ITEM\r\nUSEFOR 'B1'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity'\r\n"
                        "USEFOR 'Temperature'\r\n" +
                            c.data + "\r\n" + c.rows + "\r\n");
        WQItemTable read;
        EXPECT_FALSE(GetWQEntity(messages, file, "B1", "Salinity", read, true)) << c.rows;
        ASSERT_EQ(sink.boxes.size(), 1u) << c.rows;
        EXPECT_EQ(sink.boxes[0].prompt, c.error + " in procedure Mod_Library.GetWQEntity");
    }
}

TEST_F(WaterQualityFileTest, AnEmptyOrMissingFileHasNoItem) {
    test::WriteFile(file, "");
    WQItemTable read;
    // An empty file reads successfully with item 0. The write then fails and leaves the file
    // empty, while a missing file fails the read itself.
    EXPECT_TRUE(GetWQEntity(messages, file, "B1", "Salinity", read, true));
    EXPECT_EQ(read.item, 0);
    EXPECT_FALSE(WriteWQEntity(messages, file, "B1", read, "Salinity", table));
    EXPECT_EQ(test::ReadFile(file), "");
    EXPECT_FALSE(GetWQEntity(messages, dir.file("missing.dat"), "B1", "Salinity", read, true));
}

}  // namespace
}  // namespace vld
