/*
 * Checks the writer of the XML state file. It lists each state's read and write location in the
 * given order under one state time, escapes XML special characters and reports success as a
 * diagnostics line. It writes nothing for an empty path, and it fails with an error line when the
 * folder cannot be made.
 */
#include "run/StateFileExport.h"

#include <filesystem>

#include "batch/BatchRecords.h"
#include "run/PiExportFixture.h"

namespace vld {
namespace {

using StateFileExport = test::PiExportFixture;

TEST_F(StateFileExport, ListsTheStatesInOrderUnderTheStateTime) {
    // The blank, the ampersand and the angle brackets in the first paths must come out as &amp;,
    // &lt; and &gt; in the text checked below.
    const std::vector<StateDefinition> states{{"in/state a&b.rda", "out/<new>.rda"},
                                              {"in/2.rdf", "out/2.rdf"}};
    ASSERT_TRUE(WriteXMLStateFile(ctx.Messages, dir.file("pi/states.xml"), Hour(3, 0), states));
    const std::string text = Valid("pi/states.xml", "pi_state.xsd");
    EXPECT_NE(
        text.find("<State xsi:schemaLocation=\"http://www.vldbatch.org/flox/PI "
                  "http://www.vldbatch.org/schemas/version1.0/pi-schemas/pi_state.xsd\" version=\"1.2\" "
                  "xmlns=\"http://www.vldbatch.org/flox/PI\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"),
        std::string::npos);
    // Hour(3, 0) is written as the date 2005-01-03 at 00:00:00, both in the stateId and in
    // dateTime.
    EXPECT_NE(text.find("<stateId>VELDO_2005-01-03_00:00:00</stateId>"), std::string::npos);
    EXPECT_NE(text.find("<dateTime date=\"2005-01-03\" time=\"00:00:00\"/>"), std::string::npos);
    const std::size_t first = text.find(
        "<stateLoc type=\"file\">\n    <readLocation>in/state a&amp;b.rda</readLocation>\n"
        "    <writeLocation>out/&lt;new&gt;.rda</writeLocation>");
    EXPECT_NE(first, std::string::npos) << text;
    // The second state's location must lie after the first, so the order of the vector is kept.
    EXPECT_GT(text.find("<readLocation>in/2.rdf</readLocation>"), first);
    EXPECT_EQ(Lines(), std::vector<std::string>{"4 StateFiles written succesfully."});
}

TEST_F(StateFileExport, EmptyPathWritesNothingAndAnUnwritablePathFails) {
    EXPECT_TRUE(WriteXMLStateFile(ctx.Messages, "", Hour(1, 0), {{"a", "b"}}));
    EXPECT_TRUE(Lines().empty());

    test::WriteFile(dir.file("blocker"), "a file where a folder should be");
    EXPECT_FALSE(WriteXMLStateFile(ctx.Messages, dir.file("blocker/states.xml"), Hour(1, 0), {{"a", "b"}}));
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    // rfind from position 0 is a prefix test: the last line starts with level 1 and the fixed
    // text, and the rest of it is not compared.
    EXPECT_EQ(lines.back().rfind("1 Error in WriteXMLStateFile: Path/File access error: ", 0), 0u)
        << lines.back();
    EXPECT_EQ(test::ReadFile(dir.file("blocker")), "a file where a folder should be");
}

}  // namespace
}  // namespace vld
