/*
 * Tests clsCMT against three files that the fixture writes: casedraw.cmt names the drawn tasks,
 * descprot.cmt lists ids and aliases such as EVENT.# under each task, and casedesc.cmt is the case
 * description whose task blocks hold I, O and IO lines. GetFileName looks an alias up in descprot
 * and returns the file token of the first matching description line. Vervang rewrites that token
 * on every matching line and writes the file back with CRLF endings by way of tmp.$$$, which is
 * gone afterwards. Errors go to the Reporter as boxes, and with CmtInUse false both calls are
 * skipped with a debug diagnostics line.
 */
#include "casemanager/clsCMT.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// The task blocks open with names from casedraw.cmt, RR and FLOW; the # line between them is a
// comment and must survive a rewrite unchanged.
const std::string kCaseDescription =
    "#1\r\n"
    "RR 1 2 3\r\n"
    "I ..\\work\\event.bui 1 0\r\n"
    "IO ..\\work\\bound3b.3b 0\r\n"
    "# a comment between tasks\r\n"
    "FLOW 2\r\n"
    "I ..\\work\\boundary.dat  5 7\r\n"
    "I ..\\work\\lateral.dat\r\n"
    "I ..\\work\\boundary2.dat 0\t1\r\n"
    "O ..\\work\\extra.out\r\n";

class clsCMTTest : public ::testing::Test {
  protected:
    clsCMTTest() : cmt(messages) {
        // casedraw.cmt starts with ; comment lines and a count; rr is written in lower case and
        // indented, yet the RR block must still be found.
        test::WriteFile(dir.file("casedraw.cmt"),
                        "; tasks drawn\r\n2\r\n; rainfall-runoff\r\n  rr  x\r\nFLOW y\r\n");
        test::WriteFile(dir.file("descprot.cmt"),
                        "# description protocol\r\n#id alias\r\n"
                        "RR TASK\r\n101 EVENT.#\r\n102 BOUND3B.#\r\n"
                        "FLOW TASK\r\n201 BOUNDARY.#\r\n202 LATERAL.#\r\n203 boundary.#\r\nflow EVENT.#\r\n");
        test::WriteFile(dir.file("casedesc.cmt"), kCaseDescription);
        cmt.CaseDrawFile = dir.file("casedraw.cmt");
        cmt.DescProtFile = dir.file("descprot.cmt");
        cmt.CaseDescFile = dir.file("casedesc.cmt");
    }

    test::RecordingSink sink;
    Reporter messages{sink};
    test::TempDir dir;
    clsCMT cmt;
};

TEST_F(clsCMTTest, GetFileNameOfTheFirstLineOfAnAlias) {
    // Alias lookup ignores letter case: event.# and Lateral.# find the entries written as EVENT.#
    // and LATERAL.#.
    EXPECT_EQ(cmt.GetFileName("event.#"), "..\\work\\event.bui");
    EXPECT_EQ(cmt.GetFileName("BOUNDARY.#"), "..\\work\\boundary.dat");
    EXPECT_EQ(cmt.GetFileName("Lateral.#"), "..\\work\\lateral.dat");
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(clsCMTTest, VervangReplacesEveryLineOfTheAliasAndKeepsTheRest) {
    ASSERT_TRUE(cmt.Vervang("boundary.#", "new.dat"));
    std::string expected = kCaseDescription;
    expected.replace(expected.find("I ..\\work\\boundary.dat  5 7"), 27, "I new.dat 5 7");
    expected.replace(expected.find("I ..\\work\\boundary2.dat 0\t1"), 27, "I new.dat 0\t1");
    EXPECT_EQ(test::ReadFile(dir.file("casedesc.cmt")), expected);
    EXPECT_EQ(cmt.GetFileName("BOUNDARY.#"), "new.dat");
    // No temporary tmp.$$$ may be left behind after a successful rewrite.
    EXPECT_FALSE(std::filesystem::exists(dir.file("tmp.$$$")));
}

TEST_F(clsCMTTest, DrawnTaskLinesAreNeverMatched) {
    ASSERT_TRUE(cmt.Vervang("EVENT.#", "storm.bui"));
    std::string expected = kCaseDescription;
    expected.replace(expected.find("I ..\\work\\event.bui 1 0"), 23, "I storm.bui 1 0");
    EXPECT_EQ(test::ReadFile(dir.file("casedesc.cmt")), expected);
}

TEST_F(clsCMTTest, ExistingReplacementWithBlanksIsOneToken) {
    // A replacement that names an existing file whose path holds a blank is read back whole by
    // GetFileName, not cut at the blank.
    const std::string file = dir.file("my events.bui");
    test::WriteFile(file, "");
    ASSERT_TRUE(cmt.Vervang("EVENT.#", file));
    EXPECT_EQ(cmt.GetFileName("EVENT.#"), file);
}

TEST_F(clsCMTTest, QuotedFirstTokenKeepsItsQuotes) {
    // The first token is quoted and holds a blank, and so does the file token; the rewrite keeps
    // the first token with its quotes, replaces the whole quoted file token and drops the indent.
    test::WriteFile(dir.file("casedesc.cmt"),
                    "#1\r\nRR 1\r\n  'I O' '..\\my work\\old.bui' 1\r\nIO b.3b\r\n");
    ASSERT_TRUE(cmt.Vervang("EVENT.#", "new.bui"));
    EXPECT_EQ(test::ReadFile(dir.file("casedesc.cmt")), "#1\r\nRR 1\r\n'I O' new.bui 1\r\nIO b.3b\r\n");
    EXPECT_EQ(cmt.GetFileName("EVENT.#"), "new.bui");
}

TEST_F(clsCMTTest, LfDescriptionIsWrittenWithCrLf) {
    // LF endings and a last line without a newline are read like CRLF; every line, the last
    // included, is written back with CRLF.
    test::WriteFile(dir.file("casedesc.cmt"), "#1\nRR 1\nI old.bui 1\nIO b.3b");
    ASSERT_TRUE(cmt.Vervang("EVENT.#", "new.bui"));
    EXPECT_EQ(test::ReadFile(dir.file("casedesc.cmt")), "#1\r\nRR 1\r\nI new.bui 1\r\nIO b.3b\r\n");
}

TEST_F(clsCMTTest, UnknownAliasAndMissingFilesAreReported) {
    EXPECT_EQ(cmt.GetFileName("RAIN.#"), "");
    // TASK appears in descprot but not as an alias, so Vervang fails with the same alias-not-found
    // report as an unknown alias.
    EXPECT_FALSE(cmt.Vervang("TASK", "x"));
    clsCMT broken(messages);
    broken.CaseDrawFile = dir.file("missing.cmt");
    EXPECT_EQ(broken.GetFileName("EVENT.#"), "");
    // A directory named tmp.$$$ takes the place of the temporary file, so opening it fails; the
    // reports expect a numbered Vervang error followed by the file-opening error.
    std::filesystem::create_directory(dir.file("tmp.$$$"));
    EXPECT_FALSE(cmt.Vervang("EVENT.#", "x"));
    EXPECT_EQ(
        sink.Prompts(),
        (std::vector<std::string>{
            "Internal error in calling function clsCMT.GetAlias: Alias string not found in descprot: RAIN.#",
            "Internal error in calling function clsCMT.GetAlias: Alias string not found in descprot: TASK",
            "Error in clsCMT.GetFileName: 53",
            "Error in clsCMT.Vervang: 75",
            "Error while opening file " + dir.file("tmp.$$$"),
        }));
    EXPECT_EQ(sink.boxes[0].title, "Error:");
    // The failed Vervang leaves casedesc.cmt exactly as it was.
    EXPECT_EQ(test::ReadFile(dir.file("casedesc.cmt")), kCaseDescription);
}

TEST_F(clsCMTTest, CaseManagerSwitchedOff) {
    // Diagnostics are started in batch mode so that the skip messages can be read back as lines.
    messages.BatchMode = true;
    messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
    ASSERT_TRUE(messages.Diagnostics->Start(dir.file("diagnostics.xml"), true));
    cmt.CmtInUse = false;
    EXPECT_EQ(cmt.GetFileName("EVENT.#"), "");
    // When skipped, Vervang reports true while GetFileName gives an empty string, and the
    // description file is untouched.
    EXPECT_TRUE(cmt.Vervang("EVENT.#", "x"));
    EXPECT_EQ(test::ReadFile(dir.file("casedesc.cmt")), kCaseDescription);
    ASSERT_EQ(messages.Diagnostics->Lines().size(), 2u);
    EXPECT_THAT(messages.Diagnostics->Lines()[0].text,
                ::testing::EndsWith(" : Skip function clsCMT.GetFileName as CmtInUse = false"));
    EXPECT_THAT(messages.Diagnostics->Lines()[1].text,
                ::testing::EndsWith(" : Skip function clsCMT.Vervang as CmtInUse = false"));
    EXPECT_EQ(messages.Diagnostics->Lines()[1].level, Level::Debug);
}

}  // namespace
}  // namespace vld
