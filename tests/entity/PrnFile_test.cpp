/*
 * Checks the PRN text cleaner and the two routines that read PRN tables from disk. CleanPrnText is
 * checked against a table of inputs and outputs. The file tests share a fixture: it routes every
 * message box into a recording sink and makes a temporary folder the working directory.
 * CheckAndWritePrnFile's relative result, tmpVBF.$$$, is therefore read back from that folder.
 * PrintFromPrn is checked with both timestamp separators and with both failure paths.
 */
#include "entity/PrnFile.h"

#include <gtest/gtest.h>

#include <sstream>

#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// The rows show each rule. Lines starting with '*' (even when indented) and blank lines are
// dropped, double quotes become single, and edge whitespace is trimmed. A row gets " <" unless it
// already ends in '<', so "1 2 0<" stays as it is. Every row ends in CR LF, and a leading
// byte-order mark is skipped.
TEST(PrnFileTest, CleanPrnTextMakesTableRows) {
    struct Case {
        std::string content, cleaned;
    };
    const Case cases[] = {
        {"* Location: B1, Parameter: Q\r\n'2005/01/01;00:00:00' 1.5 <\r\n",
         "'2005/01/01;00:00:00' 1.5 <\r\n"},
        {"\"2005/01/01;00:00:00\" 1.5\n", "'2005/01/01;00:00:00' 1.5 <\r\n"},
        {"  \t'2005/01/01;00:00:00' 2 <  \r\n   * indented comment\r\n", "'2005/01/01;00:00:00' 2 <\r\n"},
        {"'2005/01/01;00:00:00' 1 <\r\n\r\n   \r\n'2005/01/02;00:00:00' 2",
         "'2005/01/01;00:00:00' 1 <\r\n'2005/01/02;00:00:00' 2 <\r\n"},
        {"'2005/01/01;00:00:00' 1 2 0<", "'2005/01/01;00:00:00' 1 2 0<\r\n"},
        {"\xEF\xBB\xBF'2005/01/01;00:00:00' 1 <\n", "'2005/01/01;00:00:00' 1 <\r\n"},
        {"\xEF\xBB\xBF* Location: B1\r\n'2005/01/01;00:00:00' 1 <", "'2005/01/01;00:00:00' 1 <\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Streaming the input names the failing case.
        EXPECT_EQ(CleanPrnText(c.content), c.cleaned) << c.content;
    }
}

class PrnFileFileTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so sink exists before messages binds to it and dir
    // exists before cwd takes its path.
    PrnFileFileTest() : messages(sink), cwd(dir.path()) {}

    test::RecordingSink sink;
    Reporter messages;
    test::TempDir dir;
    test::ScopedCurrentDirectory cwd;
};

TEST_F(PrnFileFileTest, CheckAndWritePrnFileWritesTheTemporaryTableFile) {
    test::WriteFile(dir.file("user.prn"), "* header\r\n\"2005/01/01;00:00:00\" 3\r\n");
    // A stale temporary file is written first, so the expected content proves the file is
    // overwritten rather than appended to.
    test::WriteFile(dir.file("tmpVBF.$$$"), "stale rows of an earlier call\r\n");
    EXPECT_EQ(CheckAndWritePrnFile(messages, dir.file("user.prn")), "tmpVBF.$$$");
    EXPECT_EQ(test::ReadFile(dir.file("tmpVBF.$$$")), "'2005/01/01;00:00:00' 3 <\r\n");
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(PrnFileFileTest, CheckAndWritePrnFileReportsMissingInput) {
    const std::string missing = dir.file("missing.prn");
    // A missing input gives an empty name and exactly one Critical box.
    EXPECT_EQ(CheckAndWritePrnFile(messages, missing), "");
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "Error in CheckAndWritePrnFile: File not found: " + missing);
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Critical);
}

TEST_F(PrnFileFileTest, PrintFromPrnSwapsTimestampSeparators) {
    const std::string rows = "'2005/01/01;00:00:00' 3.5 <\r\n\r\n'2005-01-02;06:00:00' 4 0 <\n";
    struct Case {
        std::string separator, printed;
    };
    // With ";" the date-time ';' becomes '-'. With "," every '-' becomes ';'. Only the first value
    // is printed, and the '<' markers and extra columns go. The blank row is skipped.
    const Case cases[] = {
        {";", "'2005/01/01-00:00:00' 3.5\r\n'2005-01-02-06:00:00' 4\r\n"},
        {",", "'2005/01/01;00:00:00' 3.5\r\n'2005;01;02;06:00:00' 4\r\n"},
    };
    // As written by us, and saved by another program with a byte-order mark before the first row.
    for (const std::string start : {"* Location: B1, Parameter: Q\r\n", "\xEF\xBB\xBF"}) {
        test::WriteFile(dir.file("table.prn"), start + rows);
        for (const Case& c : cases) {
            std::ostringstream out;
            EXPECT_TRUE(PrintFromPrn(messages, dir.file("table.prn"), &out, c.separator));
            EXPECT_EQ(out.str(), c.printed) << c.separator;
        }
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(PrnFileFileTest, PrintFromPrnReportsMissingOutputAndInput) {
    std::ostringstream out;
    // A null stream fails before the file is opened. Both calls fail, and the prompts arrive in
    // call order.
    EXPECT_FALSE(PrintFromPrn(messages, dir.file("table.prn"), nullptr, ";"));
    EXPECT_FALSE(PrintFromPrn(messages, dir.file("missing.prn"), &out, ";"));
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{"Error in procedure Mod_Library.PrintFromPrn: hFile < 1",
                                        "Error 53 (File not found: " + dir.file("missing.prn") +
                                            ") in procedure Mod_Library.PrintFromPrn"}));
}

}  // namespace
}  // namespace vld
