/*
 * Tests writing one PI XML series out as a text table of dated rows. ConvertXML2PRN picks a series
 * by location and parameter and names the output after the input file. WriteSeriesRows and
 * WritePrnFile format the rows, and ReadNextDataLine reads such tables back line by line. The
 * fixture writes one PI file holding a normal series, an empty nonequidistant one and one with
 * only a missing value, so each failure can be picked by its identifiers.
 */
#include "pi/SeriesConversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "pi/FloxTextTable.h"
#include "pi/PiTestFiles.h"
#include "pi/SeriesRows.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

class ConvertXml2Prn : public ::testing::Test {
  protected:
    ConvertXml2Prn() {
        std::string events = PiEvent("2009-01-01", "00:00:00", "1.5") +
                             PiEvent("2009-01-01", "01:00:00", "-999") +
                             PiEvent("2009-01-01", "02:00:00", "-0.25");
        test::WriteFile(xml, PiDocument(PiSeries("Loc", "Q", events) +
                                        PiSeries("Loc", "H", "", R"(unit="nonequidistant")") +
                                        PiSeries("Dry", "Q", PiEvent("2009-01-01", "00:00:00", "-999"))));
    }

    // Runs ConvertXML2PRN on the fixture file; prnPath starts as "unset" so each test sees what
    // the call writes into it.
    bool Convert(const std::string& location, const std::string& parameter, bool bareName = false,
                 bool zeroColumn = false) {
        return ConvertXML2PRN(messages, xml, location, parameter, bareName, zeroColumn, prnPath);
    }

    test::TempDir dir;
    std::string xml = dir.file("flow.in.xml");
    test::RecordingSink sink;
    Reporter messages{sink};
    std::string prnPath = "unset";
};

// The output sits next to flow.in.xml as flow.prn. The -999 row is left out and -0.25 prints as
// -.25, each row ending in " <".
TEST_F(ConvertXml2Prn, WritesTheSelectedSeriesBesideThePiFile) {
    ASSERT_TRUE(Convert("Loc", "Q"));
    EXPECT_EQ(prnPath, dir.file("flow.prn"));
    EXPECT_EQ(
        test::ReadFile(prnPath),
        "* Location: Loc, Parameter: Q\r\n'2009/01/01;00:00:00' 1.5 <\r\n'2009/01/01;02:00:00' -.25 <\r\n");
    EXPECT_TRUE(sink.boxes.empty());
}

// With bareName the returned path is only the file name and the file lands in the current folder;
// zeroColumn adds a 0 after each value.
TEST_F(ConvertXml2Prn, BareNamesGoToTheCurrentDirectoryWithTheZeroColumn) {
    test::TempDir work;
    test::ScopedCurrentDirectory current(work.path());
    ASSERT_TRUE(Convert("Loc", "Q", true, true));
    EXPECT_EQ(prnPath, "flow.prn");
    EXPECT_EQ(test::ReadFile(work.file("flow.prn")),
              "* Location: Loc, Parameter: Q\r\n'2009/01/01;00:00:00' 1.5 0 <\r\n'2009/01/01;02:00:00' -.25 "
              "0 <\r\n");
}

// Identifiers match with case, so loc finds nothing and prnPath is cleared. Only two boxes appear:
// the empty H series fails without one, and Dry fails because it has no valid step.
TEST_F(ConvertXml2Prn, ReportsWhatIsMissing) {
    EXPECT_FALSE(Convert("loc", "Q"));
    EXPECT_EQ(prnPath, "");
    EXPECT_FALSE(Convert("Loc", "H"));
    EXPECT_FALSE(Convert("Dry", "Q"));
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].prompt,
              "Defined series not found in XMLFile\r\nLocationID = 'loc',\r\nParameterID = 'Q',\r\n"
              "XMLFile = '" +
                  xml + "'.\r\n");
    EXPECT_EQ(sink.boxes[0].title, "Warning:");
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Exclamation);
    EXPECT_EQ(sink.boxes[1].prompt,
              "No valid timesteps found not found in XMLFile: \r\nSeriesID.LocationID = 'Dry',\r\n"
              "SeriesID.ParameterID = 'Q',\r\nXMLFile = '" +
                  xml + "'.\r\n");

    // An empty document reports that there is no series. An unreadable one reports a read error,
    // followed by the routine's critical error.
    sink.boxes.clear();
    test::WriteFile(xml, PiDocument(""));
    EXPECT_FALSE(Convert("Loc", "Q"));
    test::WriteFile(xml, "<TimeSeries>");
    EXPECT_FALSE(Convert("Loc", "Q"));
    std::vector<std::string> prompts = sink.Prompts();
    ASSERT_GE(prompts.size(), 3u);
    EXPECT_EQ(prompts[0], "No series not found in XMLFile\r\nXMLFile = " + xml + "\r\n");
    EXPECT_EQ(prompts.back(), "Critical error in routine modBatch.ConvertXML2PRN");
    EXPECT_NE(prompts[prompts.size() - 2].find(" in getSeriesFromXML while reading file " + xml),
              std::string::npos);
}

// Rows leave out values equal to the missing value and join date and time with the given
// separator. The middle text goes before the value and the end text after it. 1234567.8f prints as
// 1234568.
TEST(SeriesRows, RowsSkipMissingValuesAndCarryTheMiddleAndEndTexts) {
    clsSeries series;
    series.sngMissingValue = -1;
    series.SetValCounter(3);
    for (int i = 1; i <= 3; ++i) {
        series.dtEventDate(i) = MakeTimestamp({2005, 1, i, 12, 30, 0});
    }
    series.sngValues(1) = 2.5f;
    series.sngValues(2) = -1;
    series.sngValues(3) = 1234567.8f;
    std::ostringstream rows;
    EXPECT_TRUE(WriteSeriesRows(rows, series, ';', " <", "9 9 9"));
    EXPECT_EQ(rows.str(), "'2005/01/01;12:30:00' 9 9 9 2.5 <\r\n'2005/01/03;12:30:00' 9 9 9 1234568 <\r\n");
    std::ostringstream blankMiddle;
    EXPECT_TRUE(WriteSeriesRows(blankMiddle, series, ' ', "", "  "));
    EXPECT_EQ(blankMiddle.str(), "'2005/01/01 12:30:00' 2.5\r\n'2005/01/03 12:30:00' 1234568\r\n");

    // With every value missing no row is written and the call returns false.
    series.sngValues(1) = series.sngValues(3) = -1;
    std::ostringstream none;
    EXPECT_FALSE(WriteSeriesRows(none, series, ';', " <"));
    EXPECT_EQ(none.str(), "");
}

// A NaN value counts as missing, so the count comes back 0 and, with both flags false, the file
// stays empty.
TEST(SeriesRows, APrnFileOfMissingValuesHoldsAtMostItsHeader) {
    test::TempDir dir;
    clsSeries series;
    series.sLocationID = "L";
    series.sParameterID = "P";
    series.SetValCounter(1);
    series.sngValues(1) = std::numeric_limits<float>::quiet_NaN();
    long count = -1;
    std::string error;
    ASSERT_TRUE(WritePrnFile(dir.file("a.prn"), series, count, error, false, false));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(test::ReadFile(dir.file("a.prn")), "");
    // A folder that does not exist makes the call fail, with an error starting with the routine's
    // name.
    EXPECT_FALSE(WritePrnFile(dir.file("missing/a.prn"), series, count, error, true, false));
    EXPECT_EQ(error.rfind("Error in mod_Library.WritePrnFile: ", 0), 0u) << error;
}

// The comment marker matches after leading blanks and without regard to case: REM b is skipped
// under "rem" but * a is data. Lines come back without their line break, and end turns true only
// with the file's last line.
TEST(FloxTextTable, DataLinesPassOverCommentsAndTellTheEndOfTheFile) {
    std::istringstream file("* a\r\n   REM b\r\n  data 1\r\n*c\nlast\n* closing\n");
    bool end = true;
    EXPECT_EQ(ReadNextDataLine(file, "rem", &end), "* a");
    EXPECT_FALSE(end);
    EXPECT_EQ(ReadNextDataLine(file, "rem", &end), "  data 1");
    EXPECT_FALSE(end);
    EXPECT_EQ(ReadNextDataLine(file, "*", &end), "last");
    EXPECT_FALSE(end);
    EXPECT_EQ(ReadNextDataLine(file, "*", &end), "* closing");
    EXPECT_TRUE(end);
}

}  // namespace
}  // namespace vld
