// Runs the built program in command-line mode as the forecasting system does and checks what it leaves.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>
#include <set>

#include "base/TextEncoding.h"
#include "support/RunProgram.h"
#include "support/SchemaValidation.h"
#include "support/TempDir.h"

namespace vld {
namespace {

namespace fs = std::filesystem;

// Relative names of every file and folder under directory, at any depth. A created subfolder
// therefore shows up as its own entry.
std::set<std::string> FilesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        names.insert(fs::relative(entry.path(), directory).string());
    }
    return names;
}

class StartUpTest : public ::testing::Test {
  protected:
    // Runs the program with the temp folder as working folder and returns its exit status.
    int Run(const std::vector<std::string>& arguments) {
        return test::RunProgram(VLDBATCH_EXE, arguments, dir.path());
    }
    test::TempDir dir;
};

// Without the ini file nothing is created except the error file, whose line names the missing file
// as an absolute path.
TEST_F(StartUpTest, MissingIniFileLeavesOnlyTheErrorLine) {
    Run({"missing.ini", "/batch", "b.xml"});
    EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"vldbatch_error.txt"});
    EXPECT_EQ(
        test::ReadFile(dir.file("vldbatch_error.txt")),
        "Fatal Error: defined ini file on command-line does not exist: " + dir.file("missing.ini") + "\r\n");
}

// The uppercase switch /BATCH is accepted. A stale error file is replaced, not appended to, and
// the diagnostics file named in the ini is not created when the batch is missing.
TEST_F(StartUpTest, MissingBatchFileLeavesOnlyTheBatchLine) {
    test::WriteFile(dir.file("p.ini"), "[General]\r\nFloxDiagnosticsFile=diag.xml\r\n");
    test::WriteFile(dir.file("vldbatch_error.txt"), "stale line of an earlier run\r\n");
    Run({"p.ini", "/BATCH", "b.xml"});
    EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"p.ini", "vldbatch_error.txt"}));
    EXPECT_EQ(
        test::ReadFile(dir.file("vldbatch_error.txt")),
        "Fatal Error: defined batch file on command-line does not exist: " + dir.file("b.xml") + "\r\n");

    // With no batch name after /batch, the message ends with an empty path.
    Run({"p.ini", "/batch"});
    EXPECT_EQ(test::ReadFile(dir.file("vldbatch_error.txt")),
              "Fatal Error: defined batch file on command-line does not exist: \r\n");
}

// The diagnostics path is written with a backslash in the ini, and the file is created under
// logs/. Its first entry reports the start, the second the command line, and the last the total
// time in seconds with a decimal point, not a comma. The run in post mode leaves no error file.
TEST_F(StartUpTest, DiagnosticsFileOpensWithStartedAndEndsWithClosingLine) {
    test::WriteFile(dir.file("p.ini"), "[General]\r\nFloxDiagnosticsFile=logs\\diag.xml\r\n");
    test::WriteFile(dir.file("b.xml"), "<batch/>");
    Run({"p.ini", "/batch", "b.xml", "/post"});
    const std::string path = dir.file("logs/diag.xml");
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr) << test::ReadFile(path);
    std::vector<std::string> descriptions;
    // Only element children are read, so text nodes between elements are skipped.
    for (xmlNodePtr node = xmlDocGetRootElement(doc)->children; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE) {
            // xmlGetProp returns a copy that must be freed with xmlFree once it has been copied
            // into a std::string.
            xmlChar* description = xmlGetProp(node, BAD_CAST "description");
            descriptions.emplace_back(reinterpret_cast<char*>(description));
            xmlFree(description);
        }
    }
    xmlFreeDoc(doc);
    ASSERT_GE(descriptions.size(), 3u);
    EXPECT_TRUE(descriptions.front().ends_with(" : Started"));
    EXPECT_NE(descriptions[1].find(" : Commandline = p.ini /batch b.xml /post"), std::string::npos);
    EXPECT_NE(test::ReadFile(path).find(" : Running in POST mode: only retrieving results."),
              std::string::npos);
    const std::string& closing = descriptions.back();
    const std::string marker = " : Closed with total simulation time of ";
    ASSERT_NE(closing.find(marker), std::string::npos) << closing;
    const std::string seconds = closing.substr(closing.find(marker) + marker.size());
    EXPECT_TRUE(seconds.ends_with(" sec."));
    EXPECT_EQ(seconds.find(','), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "vldbatch_error.txt"));
}

// An ini file saved by another editor, with a byte-order mark or in UTF-16, is read as it was written:
// the run uses its diagnostics file and its namespace instead of the defaults.
TEST_F(StartUpTest, AnIniFileWithAByteOrderMarkIsReadAsWritten) {
    // Sets a diagnostics file and a PI namespace that differ from the defaults, so using them
    // proves the ini was decoded.
    const std::string ini =
        "[General]\r\nFloxDiagnosticsFile=logs\\diag.xml\r\n[FLOXPIXMLHEADER]\r\nxmlns=urn:example:site:"
        "pi\r\n";
    test::WriteFile(dir.file("b.xml"), "<batch/>");
    for (const TextFileEncoding encoding :
         {TextFileEncoding::Utf8WithMark, TextFileEncoding::Utf16LittleEndian,
          TextFileEncoding::Utf16BigEndian}) {
        test::WriteFile(dir.file("p.ini"), EncodeFileText(ini, encoding));
        // Each pass removes the logs folder first, so the checks read only the file written by
        // this pass.
        fs::remove_all(dir.path() / "logs");
        Run({"p.ini", "/batch", "b.xml", "/post"});
        const std::string diagnostics = test::ReadFile(dir.file("logs/diag.xml"));
        EXPECT_NE(diagnostics.find(" : Started\"/>"), std::string::npos) << diagnostics;
        // An empty result means the diagnostics validate against the PI diagnostics schema with
        // the namespace from the ini.
        EXPECT_EQ(test::SchemaErrors(test::PiDiagSchema("urn:example:site:pi"), diagnostics), "");
    }
}

}  // namespace
}  // namespace vld
