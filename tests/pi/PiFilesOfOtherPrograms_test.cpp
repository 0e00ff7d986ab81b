// PI files written the way forecasting systems and other tools write them, taken end to end from the
// file to the PRN table of the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "pi/PiSeriesReader.h"
#include "pi/PiTestFiles.h"
#include "pi/SeriesConversion.h"
#include "services/Reporter.h"
#include "services/clsXMLFloxDiagnostics.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

// Stands for NaN as the missing value; it is compared with isnan, never with ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A binary companion written into the test folder as single-precision values.
struct CompanionFile {
    std::string name;
    std::vector<float> values;
};

// One PI file as another program writes it, the series to convert from it and what the conversion
// must give.
struct Row {
    std::string what;
    std::string fileName;
    std::string xml;
    std::vector<CompanionFile> companions;
    std::string location, parameter;
    float missingValue;                 // of the converted series
    std::string prn;                    // the table written; empty when the conversion fails
    std::vector<std::string> messages;  // "level: text"; {dir} stands for the folder of the files
};

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string kRoot = "<TimeSeries xmlns=\"http://www.vldbatch.org/flox/PI\" version=\"1.2\">\n";

// Turns each LF into CRLF; a CR already in the text is left alone, so the text given here must
// hold none.
std::string WithCrLf(const std::string& text) {
    std::string crlf;
    for (char c : text) {
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return crlf;
}

// A series of parameter P from 00:00 to 02:00 hourly, with the missVal element given (none when empty)
// and the events given.
std::string Series(const std::string& location, const std::string& missVal, const std::string& events,
                   const std::string& timeStep = "<timeStep unit=\"second\" multiplier=\"3600\"/>") {
    // With start 00:00, end 02:00 and an hourly step, the header promises three values, which is
    // the count a companion read takes for the series.
    return "<series><header><type>instantaneous</type><locationId>" + location +
           "</locationId><parameterId>P</parameterId>" + timeStep +
           "<startDate date=\"2009-01-01\" time=\"00:00:00\"/><endDate date=\"2009-01-01\" "
           "time=\"02:00:00\"/>" +
           missVal + "</header>\n" + events + "</series>\n";
}

// Three hourly events with flag 0, valued in the order 00:00, 01:00, 02:00.
std::string Events(const std::string& v0, const std::string& v1, const std::string& v2) {
    return "<event date=\"2009-01-01\" time=\"00:00:00\" value=\"" + v0 +
           "\" flag=\"0\"/>\n<event date=\"2009-01-01\" time=\"01:00:00\" value=\"" + v1 +
           "\" flag=\"0\"/>\n<event date=\"2009-01-01\" time=\"02:00:00\" value=\"" + v2 +
           "\" flag=\"0\"/>\n";
}

std::string Document(const std::string& series) {
    return kDeclaration + kRoot + series + "</TimeSeries>\n";
}

// The expected PRN text is a header line, then one CRLF line per value kept, and missing values
// have no row. Prn("L", "P", {"00:00:00' 0"}) gives "* Location: L, Parameter: P" and
// "'2009/01/01;00:00:00' 0 <".
std::string Prn(const std::string& location, const std::string& parameter,
                std::initializer_list<const char*> rows) {
    std::string text = "* Location: " + location + ", Parameter: " + parameter + "\r\n";
    for (const char* row : rows) {
        text += std::string("'2009/01/01;") + row + " <\r\n";
    }
    return text;
}

// Every element carries the pi: prefix. With missVal -999, both the -999 and the NaN event are
// missing, leaving 7.25 at 02:00.
const std::string kPrefixed = kDeclaration +
                              "<pi:TimeSeries xmlns:pi=\"http://www.vldbatch.org/flox/PI\" version=\"1.2\">\n"
                              "<pi:series><pi:header><pi:type>instantaneous</pi:type>"
                              "<pi:locationId>L</pi:locationId><pi:parameterId>P</pi:parameterId>"
                              "<pi:timeStep unit=\"hour\" multiplier=\"1\"/>"
                              "<pi:startDate date=\"2009-01-01\" time=\"00:00:00\"/>"
                              "<pi:endDate date=\"2009-01-01\" time=\"02:00:00\"/>"
                              "<pi:missVal>-999</pi:missVal></pi:header>\n"
                              "<pi:event date=\"2009-01-01\" time=\"00:00:00\" value=\"-999\"/>\n"
                              "<pi:event date=\"2009-01-01\" time=\"01:00:00\" value=\"NaN\"/>\n"
                              "<pi:event date=\"2009-01-01\" time=\"02:00:00\" value=\"7.25\"/>\n"
                              "</pi:series></pi:TimeSeries>\n";

// Header elements in another order, with the extras of newer exports; two series of which the second is
// converted; events with their attributes in another order.
const std::string kReordered = WithCrLf(
    kDeclaration +
    "<ns0:TimeSeries xmlns:ns0=\"http://www.vldbatch.org/flox/PI\" version=\"1.2\">\n"
    "  <ns0:timeZone>1.0</ns0:timeZone>\n"
    "  <ns0:series>\n    <ns0:header>\n      <ns0:type>instantaneous</ns0:type>\n"
    "      <ns0:locationId>L</ns0:locationId>\n      <ns0:parameterId>Q</ns0:parameterId>\n"
    "      <ns0:timeStep unit=\"hour\"/>\n"
    "      <ns0:startDate date=\"2009-01-01\" time=\"00:00:00\"/>\n"
    "      <ns0:endDate date=\"2009-01-01\" time=\"00:00:00\"/>\n    </ns0:header>\n"
    "    <ns0:event date=\"2009-01-01\" time=\"00:00:00\" value=\"99\"/>\n  </ns0:series>\n"
    "  <ns0:series>\n    <ns0:header>\n"
    "      <ns0:missVal>-1</ns0:missVal>\n      <ns0:qualifierId>ensemble</ns0:qualifierId>\n"
    "      <ns0:endDate date=\"2009-01-01\" time=\"02:00:00\"/>\n"
    "      <ns0:ensembleMemberIndex>3</ns0:ensembleMemberIndex>\n"
    "      <ns0:parameterId>P</ns0:parameterId>\n      <ns0:qualifierId>daily</ns0:qualifierId>\n"
    "      <ns0:lat>52.1</ns0:lat>\n      <ns0:lon>4.3</ns0:lon>\n"
    "      <ns0:timeStep multiplier=\"1\" unit=\"hour\"/>\n"
    "      <ns0:startDate time=\"00:00:00\" date=\"2009-01-01\"/>\n"
    "      <ns0:locationId>L</ns0:locationId>\n      <ns0:units>m3/s</ns0:units>\n"
    "      <ns0:thresholds><ns0:highLevelThreshold id=\"t1\" name=\"alarm\" value=\"5\"/></ns0:thresholds>\n"
    "      <ns0:type>instantaneous</ns0:type>\n    </ns0:header>\n"
    "    <ns0:event value=\"1.5\" flag=\"0\" time=\"00:00:00\" date=\"2009-01-01\" comment=\"c\"/>\n"
    "    <ns0:event value=\"-1\" flag=\"9\" time=\"01:00:00\" date=\"2009-01-01\"/>\n"
    "    <ns0:event value=\"2\" flag=\"0\" time=\"02:00:00\" date=\"2009-01-01\"/>\n"
    "  </ns0:series>\n</ns0:TimeSeries>\n");

// Two header-only series whose values lie in a companion file, three for each; B is converted.
const std::string kHeaderOnly =
    Document(Series("A", "", "") + Series("B", "<missVal>-999</missVal>", "", "<timeStep unit=\"hour\"/>"));

// A level 2 warning naming both places tried for a.b.xml; the header-only row logs one for each of
// A and B.
std::string NoCompanionFound(const std::string& location) {
    return "2: Series with location '" + location +
           "' and parameter 'P' in file {dir}/a.b.xml has no events, and no companion file with its values "
           "was found (tried {dir}/a.b.bin and {dir}/a.bin)";
}

// The first three rows show that NaN, empty and absent missVal all make NaN the missing value, so
// zeros and -999 stay. In the companion rows a.b.bin holds six values, three for A and then three
// for B, so B gets -999, NaN and 0 and keeps only the 0. Without a.b.bin, B takes 4, 5 and 6 from
// a.bin. Infinity fails when the table is written, and a monthly step cannot time companion
// values.
const Row kRows[] = {
    {"NaN missVal: NaN values are missing, zeros are values",
     "a.xml",
     Document(Series("L", "<missVal>NaN</missVal>", Events("0", "nan", "NaN"))),
     {},
     "L",
     "P",
     kNaN,
     Prn("L", "P", {"00:00:00' 0"}),
     {}},
    {"empty missVal: NaN, so a real zero or -999 stays",
     "a.xml",
     Document(Series("L", "<missVal/>", Events("0", "-999", "-NAN"))),
     {},
     "L",
     "P",
     kNaN,
     Prn("L", "P", {"00:00:00' 0", "01:00:00' -999"}),
     {}},
    {"absent missVal, CRLF, blank and signed NaN values",
     "a.xml",
     WithCrLf(Document(Series("L", "", Events("0", "-nan", " ")))),
     {},
     "L",
     "P",
     kNaN,
     Prn("L", "P", {"00:00:00' 0"}),
     {}},
    {"pi: prefixes on every element; -999 and NaN are missing",
     "a.xml",
     kPrefixed,
     {},
     "L",
     "P",
     -999,
     Prn("L", "P", {"02:00:00' 7.25"}),
     {}},
    {"ns0: prefixes, header in another order with extras",
     "a.xml",
     kReordered,
     {},
     "L",
     "P",
     -1,
     Prn("L", "P", {"00:00:00' 1.5", "02:00:00' 2"}),
     {}},
    {"a.b.xml takes a.b.bin before a.bin; -999 and NaN there are missing",
     "a.b.xml",
     kHeaderOnly,
     {{"a.b.bin", {1, 2, 3, -999, kNaN, 0}}, {"a.bin", {9, 9, 9, 9, 9, 9}}},
     "B",
     "P",
     -999,
     Prn("B", "P", {"02:00:00' 0"}),
     {}},
    {"a.b.xml takes a.bin when there is no a.b.bin",
     "a.b.xml",
     kHeaderOnly,
     {{"a.bin", {1, 2, 3, 4, 5, 6}}},
     "B",
     "P",
     -999,
     Prn("B", "P", {"00:00:00' 4", "01:00:00' 5", "02:00:00' 6"}),
     {}},
    {"header-only series without companion",
     "a.b.xml",
     kHeaderOnly,
     {},
     "B",
     "P",
     -999,
     "",
     {NoCompanionFound("A"), NoCompanionFound("B")}},
    {"an infinite value cannot go into a model table",
     "a.xml",
     Document(Series("L", "", Events("1", "-INF", "2"))),
     {},
     "L",
     "P",
     kNaN,
     "",
     {"1: Error in mod_Library.WritePrnFile: Infinite value at 2009-01-01 01:00:00 in series with location "
      "'L' and parameter 'P': a model file holds finite numbers only"}},
    {"a monthly series cannot take its values from a companion",
     "a.xml",
     Document(Series("L", "", "", "<timeStep unit=\"month\"/>")),
     {{"a.bin", {1, 2, 3}}},
     "L",
     "P",
     kNaN,
     "",
     {"1: The time step unit 'month' of series with location 'L' and parameter 'P' in file {dir}/a.xml "
      "varies in length, so the values of its companion file {dir}/a.bin cannot be given their times",
      "1: Critical error in routine modBatch.ConvertXML2PRN"}},
};

// Replaces every "{dir}" (five characters) with the folder of the test files.
std::string WithDir(std::string text, const std::string& dir) {
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at)) {
        text.replace(at, 5, dir);
    }
    return text;
}

TEST(PiFilesOfOtherPrograms, ReachTheModelTableWithTheirIdsTimesValuesAndMissingValues) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // Each row gets a folder, sink and reporter of its own, so files and messages of one row
        // do not reach the next.
        test::TempDir dir;
        test::RecordingSink sink;
        Reporter messages{sink};
        messages.BatchMode = true;
        // The diagnostics started here collect the messages whose lines are compared at the end of
        // the row.
        messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
        ASSERT_TRUE(messages.Diagnostics->Start(dir.file("diagnostics.xml"), true));
        const std::string xml = dir.file(row.fileName);
        test::WriteFile(xml, row.xml);
        for (const CompanionFile& companion : row.companions) {
            test::WriteSingles(dir.file(companion.name), companion.values);
        }

        // The series as read, its messages aside: the conversion reads the file again.
        test::RecordingSink readSink;
        // This reporter is separate, so the messages of this first read stay out of the lines
        // compared below.
        Reporter reading{readSink};
        std::vector<clsSeries> series;
        std::string errorText;
        // The missing value is checked only when this read succeeds, and then the row's series
        // must be among those read.
        if (getSeriesFromXML(reading, xml, series, errorText)) {
            auto read = std::find_if(series.begin(), series.end(), [&](const clsSeries& s) {
                return s.sLocationID == row.location && s.sParameterID == row.parameter;
            });
            ASSERT_NE(read, series.end());
            EXPECT_TRUE(std::isnan(row.missingValue) ? std::isnan(read->sngMissingValue)
                                                     : read->sngMissingValue == row.missingValue)
                << read->sngMissingValue;
        }
        std::string prnPath;
        // prnPath receives the path of the table written; success is expected exactly when the row
        // has a table.
        bool converted = ConvertXML2PRN(messages, xml, row.location, row.parameter, false, false, prnPath);
        EXPECT_EQ(converted, !row.prn.empty());
        if (converted) {
            EXPECT_EQ(test::ReadFile(prnPath), row.prn);
        }
        std::vector<std::string> lines;
        // Each line becomes "level: text", the form of Row.messages.
        for (const clsXMLFloxDiagnostics::Line& line : messages.Diagnostics->Lines()) {
            // Past the program name and time every line starts with.
            lines.push_back(std::to_string(line.level) + ": " + line.text.substr(line.text.find(" : ") + 3));
        }
        std::vector<std::string> expected;
        for (const std::string& message : row.messages) {
            // The folder is put in place of {dir} before comparing.
            expected.push_back(WithDir(message, dir.path()));
        }
        // The whole list is compared, so a message that is missing, extra or out of order fails
        // the row.
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
}  // namespace vld
