/*
 * Tests clsXMLFloxDiagnostics, which keeps a list of diagnostic lines in memory and writes them to
 * an XML file of line elements with level and description attributes under a Diag root. The tests
 * check the exact file layout, escaping and character repair, the level filter, the fallback file
 * used by ReportMessage, failures to create folders, AppendFile reading another diagnostics file,
 * fit to the PI diagnostics schema, flushes that only rewrite the end of the file, recovery when
 * the file was changed between flushes, and MoveTo. The fixture switches the current folder into
 * the temporary folder, so relative names land there. ParsedLines reads the written files with
 * libxml2, independently of the code under test.
 */
#include "services/clsXMLFloxDiagnostics.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "services/ReportMessage.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/SchemaValidation.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// Parses a diagnostics file and returns its (level, description) lines; fails the test when the file
// is not well-formed.
std::vector<std::pair<std::string, std::string>> ParsedLines(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> lines;
    // XML_PARSE_NONET stops libxml2 from fetching anything over the network, such as the schema
    // location named in the file.
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr) << "not well-formed: " << path;
    if (!doc) {
        return lines;
    }
    // Only element children of the root are taken, so whitespace text between lines is skipped.
    for (xmlNodePtr node = xmlDocGetRootElement(doc)->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        xmlChar* level = xmlGetProp(node, BAD_CAST "level");
        xmlChar* description = xmlGetProp(node, BAD_CAST "description");
        // Both strings are copied into the pair before xmlFree releases libxml2's buffers.
        lines.emplace_back(reinterpret_cast<char*>(level), reinterpret_cast<char*>(description));
        xmlFree(level);
        xmlFree(description);
    }
    xmlFreeDoc(doc);
    return lines;
}

class DiagnosticsTest : public ::testing::Test {
  protected:
    // Set in the constructor, so the reporter is in batch mode before any test uses it.
    DiagnosticsTest() { messages.BatchMode = true; }
    test::TempDir dir;
    // dir is declared before cwd, so the folder exists when the current folder is switched into
    // it.
    test::ScopedCurrentDirectory cwd{dir.path()};
    test::RecordingSink sink;
    // sink is declared before messages, which refers to it.
    Reporter messages{sink};
};

TEST_F(DiagnosticsTest, FileLayoutIsExact) {
    clsXMLFloxDiagnostics diagnostics(messages);
    // The relative name resolves against the current folder, and Start creates the missing diag
    // folder.
    ASSERT_TRUE(diagnostics.Start("diag/out.xml", true));
    EXPECT_EQ(diagnostics.FileName(), dir.file("diag/out.xml"));
    // The third argument, false here, leaves the line unwritten. The next call passes true and
    // writes both pending lines at once.
    diagnostics.AddLine(3, "first", false, false);
    // Quotes, angle brackets and the ampersand are written as entities inside the attribute.
    diagnostics.AddLine(1, "a \"quoted\" <b> & c", true, false);
    EXPECT_EQ(test::ReadFile(dir.file("diag/out.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
              "<Diag xmlns=\"http://www.vldbatch.org/flox/PI\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"http://www.vldbatch.org/flox/PI "
              "http://www.vldbatch.org/schemas/version1.0/pi-schemas/pi_diag.xsd\" version=\"1.2\">\r\n"
              "  <line level=\"3\" description=\"first\"/>\r\n"
              "  <line level=\"1\" description=\"a &quot;quoted&quot; &lt;b&gt; &amp; c\"/>\r\n"
              "</Diag>\r\n");
    // Time information: executable name, date and time, then the message.
    diagnostics.AddLine(3, "stamped", true, true);
    // Lines() is the in-memory record. The fourth argument adds the stamp, which is kept in the
    // line's text.
    EXPECT_TRUE(diagnostics.Lines().back().text.starts_with("vldbatch 20"));
    EXPECT_TRUE(diagnostics.Lines().back().text.ends_with(" : stamped"));
}

TEST_F(DiagnosticsTest, HostileMessageGivesOneLineInAWellFormedFile) {
    // Once owned by the reporter, the diagnostics object receives what ReportMessage reports.
    messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
    ASSERT_TRUE(messages.Diagnostics->Start("diag.xml", true));
    const std::string message = "say \"hi\" & <go>\r\nnext line\tand \xE9t\xE9 \x01 \xFF end";
    EXPECT_EQ(ReportMessage(messages, message, 0, "", 2, true), 2);
    const auto lines = ParsedLines(dir.file("diag.xml"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "2");
    // The message becomes a single line: CR LF turns into a space and the tab is kept. Bytes that
    // are not valid UTF-8 are taken as Latin-1 and re-encoded, and the control byte becomes the
    // replacement character.
    EXPECT_TRUE(lines[0].second.ends_with(
        " : say \"hi\" & <go> next line\tand \xC3\xA9t\xC3\xA9 \xEF\xBF\xBD \xC3\xBF end"))
        << lines[0].second;
}

TEST_F(DiagnosticsTest, LevelFilterAndManyLinesInOrder) {
    clsXMLFloxDiagnostics diagnostics(messages);
    // A line added before Start is dropped, not kept for later.
    diagnostics.AddLine(3, "before start is lost", true, false);
    ASSERT_TRUE(diagnostics.Start(dir.file("many.xml"), true));
    // With noDebugMessages set, level 4 lines are dropped.
    diagnostics.noDebugMessages = true;
    diagnostics.AddLine(4, "debug dropped", false, false);
    // All 250 lines wait unwritten until the single Flush call, which must keep their order.
    for (int i = 1; i <= 250; ++i) {
        diagnostics.AddLine(3, "line " + std::to_string(i), false, false);
    }
    diagnostics.Flush();
    const auto lines = ParsedLines(dir.file("many.xml"));
    ASSERT_EQ(lines.size(), 250u);
    EXPECT_EQ(lines.front().second, "line 1");
    EXPECT_EQ(lines.back().second, "line 250");
}

TEST_F(DiagnosticsTest, FallbackFileWhenNoneConfigured) {
    messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);  // never started: no file name
    // A never-started object writes to VldBatch_diagnostics.xml in the current folder. First comes
    // a level 1 line saying it was not initialised, then the message with its CR LF joined into a
    // space.
    EXPECT_EQ(ReportMessage(messages, "two\r\nlines", 4 + 32, "", 3, true), 2);
    const auto lines = ParsedLines(dir.file("VldBatch_diagnostics.xml"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, "1");
    EXPECT_TRUE(
        lines[0].second.ends_with(" : Diagnostics could not be created, because still not initialised."));
    EXPECT_TRUE(lines[1].second.ends_with(" : two lines"));
}

TEST_F(DiagnosticsTest, StartFailsWhenTheFolderCannotBeCreated) {
    // A plain file named blocker makes creating the folder blocker/sub impossible.
    test::WriteFile(dir.file("blocker"), "a file where a folder should be");
    clsXMLFloxDiagnostics diagnostics(messages);
    EXPECT_FALSE(diagnostics.Start(dir.file("blocker/sub/diag.xml"), true));
    EXPECT_FALSE(diagnostics.Started());
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_EQ(sink.boxes.back().prompt,
              "It is not possible to open the defined diagnostics file, the defined path does not exist: " +
                  dir.file("blocker/sub/diag.xml"));
    EXPECT_EQ(sink.boxes.back().buttons, 16);
}

TEST_F(DiagnosticsTest, AppendFileTakesLevelAndDescriptionByNameAndFlagsErrors) {
    // The object is owned by the reporter, so AppendFile's own error reports also reach it.
    messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
    clsXMLFloxDiagnostics& diagnostics = *messages.Diagnostics;
    ASSERT_TRUE(diagnostics.Start(dir.file("own.xml"), true));
    struct Row {
        std::string line;
        int level;
        std::string description;
    };
    const Row rows[] = {
        {"<line level=\"1\" description=\"plain\"/>", 1, "plain"},
        {"<line description=\"Input series missing\" eventCode=\"TaskRun.Error\" level=\"1\"/>", 1,
         "Input series missing"},
        {"<pi:line xmlns:pi=\"urn:p\" eventCode=\"x\" level=\"3\" description=\"info &amp; &lt;more&gt; "
         "&#38;\"/>",
         3, "info & <more> &"},
        {"<LINE Description=\"names in other case\" LEVEL=\"2\"/>", 2, "names in other case"},
        {"<line level=\"2\"/>", 2, ""},
        {"<line a=\"3\" b=\"unnamed\"/>", 0, ""},
        {"<line level=\"0\" description=\"fatal, which no program of ours reports as an error\"/>", 0,
         "fatal, which no program of ours reports as an error"},
    };
    const std::string start =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Diag xmlns=\"urn:other\" version=\"1.2\">";
    std::string all = start;
    for (const Row& row : rows) {
        test::WriteFile(dir.file("task.xml"), start + "\r\n  " + row.line + "\r\n</Diag>\r\n");
        // errors is preset to the opposite of the expected value, so the check shows that
        // AppendFile set it rather than leaving it as it was.
        bool errors = row.level != 1;  // whatever it was, the file decides
        diagnostics.AppendFile(dir.file("task.xml"), errors);
        // Only level 1 counts as an error; level 0 does not.
        EXPECT_EQ(errors, row.level == 1) << row.line;
        EXPECT_EQ(diagnostics.Lines().back().level, row.level) << row.line;
        EXPECT_EQ(diagnostics.Lines().back().text, row.description) << row.line;
        all += row.line;
    }
    // All in one file: every line in document order, and one error line flags the file.
    const std::size_t before = diagnostics.Lines().size();
    // The rows follow the root start tag with no separators between them. The one level 1 row is
    // enough to set errors.
    test::WriteFile(dir.file("task.xml"), all + "</Diag>");
    bool errors = false;
    diagnostics.AppendFile(dir.file("task.xml"), errors);
    EXPECT_TRUE(errors);
    ASSERT_EQ(diagnostics.Lines().size(), before + std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(diagnostics.Lines()[before + i].text, rows[i].description);
    }
}

TEST_F(DiagnosticsTest, WrittenFileFitsThePiDiagnosticsSchemaInItsNamespace) {
    for (const std::string& piNamespace :
         {std::string(kPiNamespace), std::string("urn:example:forecast:pi")}) {
        messages.PiNamespace = piNamespace;
        clsXMLFloxDiagnostics diagnostics(messages);
        ASSERT_TRUE(diagnostics.Start(dir.file("diag.xml"), true));
        diagnostics.AddLine(3, "Started", false, true);
        diagnostics.AddLine(
            1, "bell \x07, nul " + std::string(1, '\0') + ", U+FFFF \xEF\xBF\xBF, \"quoted\" & <tagged>",
            false, false);
        diagnostics.AddLine(4, "Latin-1 \xE9t\xE9\r\nand a tab\t", true, false);
        const std::string text = test::ReadFile(dir.file("diag.xml"));
        EXPECT_EQ(test::SchemaErrors(test::PiDiagSchema(piNamespace), text), "") << text;
        EXPECT_NE(text.find("xsi:schemaLocation=\"" + piNamespace + " "), std::string::npos) << text;
        EXPECT_NE(test::SchemaErrors(test::PiDiagSchema("urn:another"), text), "");
        const auto lines = ParsedLines(dir.file("diag.xml"));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].second,
                  "bell \xEF\xBF\xBD, nul \xEF\xBF\xBD, U+FFFF \xEF\xBF\xBD, \"quoted\" & <tagged>");
        EXPECT_EQ(lines[2].second, "Latin-1 \xC3\xA9t\xC3\xA9\r\nand a tab\t");
    }
}

TEST_F(DiagnosticsTest, AppendFileReportsMalformedAndMissingFiles) {
    messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
    clsXMLFloxDiagnostics& diagnostics = *messages.Diagnostics;
    ASSERT_TRUE(diagnostics.Start(dir.file("own.xml"), true));
    // The file breaks off inside an attribute on its third line.
    test::WriteFile(dir.file("broken.xml"), "<Diag>\n<line level=\"1\" description=\"kept\"/>\n<line level=");
    bool errors = false;
    diagnostics.AppendFile(dir.file("broken.xml"), errors);
    EXPECT_TRUE(errors);
    const auto& lines = diagnostics.Lines();
    ASSERT_GE(lines.size(), 3u);
    // The line read before the break is kept. It is followed by the parser's report, giving file,
    // publicId and line number, and finally a level 1 line naming the procedure.
    EXPECT_EQ(lines[0].text, "kept");
    EXPECT_EQ(lines[1].level, 3);  // the parse error handler's report
    EXPECT_NE(
        lines[1].text.find("  File = '" + dir.file("broken.xml") + "',  publicId = '',  lineNumber = 3,"),
        std::string::npos)
        << lines[1].text;
    EXPECT_NE(lines[1].text.find(" FatalErrorCode = "), std::string::npos);
    EXPECT_EQ(lines.back().level, 1);
    EXPECT_NE(lines.back().text.find(") in procedure AppendFile of Class Module clsXMLFloxDiagnostics"),
              std::string::npos);

    const std::size_t before = lines.size();
    // For a missing file, errors is set back to false and a single Error 53 line is added.
    diagnostics.AppendFile(dir.file("absent.xml"), errors);
    EXPECT_FALSE(errors);
    ASSERT_EQ(diagnostics.Lines().size(), before + 1);
    EXPECT_TRUE(diagnostics.Lines().back().text.find("Error 53 (") != std::string::npos);
}

ino_t FileNumber(const std::string& path) {
    // The inode number lets a test tell whether a flush changed the file in place or replaced it;
    // 0 means stat failed.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The closing tag each flush writes at the end of the file.
constexpr std::string_view kEndTag = "</Diag>\r\n";

TEST_F(DiagnosticsTest, FlushAddsTheNewLinesBeforeTheClosingTagOnly) {
    clsXMLFloxDiagnostics diagnostics(messages);
    ASSERT_TRUE(diagnostics.Start(dir.file("diag/run.xml"), true));
    diagnostics.AddLine(3, "Started", true, false);
    const ino_t file = FileNumber(dir.file("diag/run.xml"));
    std::string before = test::ReadFile(dir.file("diag/run.xml"));
    // Flushes of one line, of several, of none, and of a line that needs escaping.
    const std::vector<std::vector<std::string>> flushes = {
        {"one"}, {"two", "three", "four"}, {}, {"a & \"b\""}};
    // Counting starts at 1 for the Started line already written.
    std::size_t count = 1;
    for (const std::vector<std::string>& lines : flushes) {
        for (const std::string& line : lines) {
            diagnostics.AddLine(4, line, false, false);
        }
        diagnostics.Flush();
        count += lines.size();
        const std::string after = test::ReadFile(dir.file("diag/run.xml"));
        // Every byte before the old closing tag must be unchanged, so a flush rewrites only the
        // tail from the closing tag onwards.
        EXPECT_EQ(after.compare(0, before.size() - kEndTag.size(), before, 0, before.size() - kEndTag.size()),
                  0)
            << "earlier bytes changed:\n"
            << after;
        EXPECT_TRUE(after.ends_with(kEndTag));
        const auto parsed = ParsedLines(dir.file("diag/run.xml"));
        ASSERT_EQ(parsed.size(), count);
        if (!lines.empty()) {
            EXPECT_EQ(parsed.back().second, lines.back());
        }
        // The same inode shows the file was written in place.
        EXPECT_EQ(FileNumber(dir.file("diag/run.xml")), file) << "the file was replaced, not added to";
        before = after;
    }
}

// Whatever happened to the file between two flushes, the next flush leaves it with every line.
TEST_F(DiagnosticsTest, FlushWritesTheFileWholeWhenItIsNotAsLeft) {
    struct Row {
        std::string what;
        std::function<void(const std::string& file)> change;
        std::size_t extraLines;  // the line telling of a folder made again, after the flushed ones
    };
    const Row rows[] = {
        {"file removed", [](const std::string& file) { std::filesystem::remove(file); }, 0},
        {"folder removed",
         [](const std::string& file) {
             std::filesystem::remove_all(std::filesystem::path(file).parent_path());
         },
         1},
        {"bytes added by another program",
         [](const std::string& file) { std::ofstream(file, std::ios::app) << "<!-- x -->"; }, 0},
        {"closing tag overwritten, same size",
         [](const std::string& file) {
             std::string text = test::ReadFile(file);
             text.replace(text.size() - kEndTag.size(), kEndTag.size(), "</Oops>\r\n");
             test::WriteFile(file, text);
         },
         0},
        {"file emptied", [](const std::string& file) { test::WriteFile(file, ""); }, 0},
    };
    for (const Row& row : rows) {
        const std::string file = dir.file("folder/" + row.what + ".xml");
        clsXMLFloxDiagnostics diagnostics(messages);
        ASSERT_TRUE(diagnostics.Start(file, true));
        // This first line is written. The change below then alters the file behind the object's
        // back, and the next flush must notice this and write the whole file again from the lines
        // held in memory.
        diagnostics.AddLine(3, "first", true, false);
        row.change(file);
        diagnostics.AddLine(3, "second", true, false);
        const auto lines = ParsedLines(file);
        ASSERT_EQ(lines.size(), 2 + row.extraLines) << row.what;
        EXPECT_EQ(lines[0].second, "first") << row.what;
        EXPECT_EQ(lines[1].second, "second") << row.what;
        diagnostics.AddLine(3, "third", true, false);
        EXPECT_EQ(ParsedLines(file).size(), 3 + row.extraLines) << row.what;
        // The repair happens silently, without any message box.
        EXPECT_TRUE(sink.boxes.empty()) << row.what;
    }
}

TEST_F(DiagnosticsTest, MoveToTakesTheLinesAlongOrLeavesThemWhereTheyAre) {
    test::WriteFile(dir.file("blocker"), "a file where a folder should be");
    clsXMLFloxDiagnostics diagnostics(messages);
    ASSERT_TRUE(diagnostics.Start(dir.file("first.xml"), true));
    diagnostics.AddLine(3, "one", true, false);
    diagnostics.AddLine(3, "two, not flushed", false, false);

    // The failed move keeps the old name and file and reports the missing path in a box.
    EXPECT_FALSE(diagnostics.MoveTo(dir.file("blocker/sub/diag.xml")));
    EXPECT_EQ(diagnostics.FileName(), dir.file("first.xml"));
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_EQ(sink.boxes.back().prompt,
              "It is not possible to open the defined diagnostics file, the defined path does not exist: " +
                  dir.file("blocker/sub/diag.xml"));
    diagnostics.AddLine(3, "three", true, false);
    // Later lines still go to first.xml, together with the line that was never flushed.
    EXPECT_EQ(ParsedLines(dir.file("first.xml")).size(), 3u);

    ASSERT_TRUE(diagnostics.MoveTo(dir.file("other/second.xml")));
    // A successful move removes the old file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("first.xml")));
    diagnostics.AddLine(3, "four", true, false);
    const auto lines = ParsedLines(dir.file("other/second.xml"));
    ASSERT_EQ(lines.size(), 4u);
    // The line added but not flushed before the moves still reaches the new file, in its original
    // place.
    EXPECT_EQ(lines[1].second, "two, not flushed");
    EXPECT_EQ(lines[3].second, "four");
}

}  // namespace
}  // namespace vld
