/*
 * Tests reading PI XML files into clsSeries: getSeriesFromXML for whole series,
 * getSeriesHeadersFromXML for headers only, and clsPIContentHandler run by ParsePiFile. The
 * fixture writes each document to input.xml in a temporary folder and reads it, with message boxes
 * captured by a RecordingSink and errors returned as text. PiCompanionRead adds input.bin, whose
 * single-precision values fill event-less series one after another. The count for each series
 * comes from its header's start, end and time step. A failed read gives its error text and no
 * series.
 */
#include "pi/PiSeriesReader.h"

#include <gtest/gtest.h>

#include "base/Failure.h"
#include "pi/PiSaxParser.h"
#include "pi/PiTestFiles.h"
#include "pi/clsPIContentHandler.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

// The seconds are 0 and the minutes default to 0.
Timestamp At(int year, int month, int day, int hour, int minute = 0) {
    return MakeTimestamp({year, month, day, hour, minute, 0});
}

// Events an hour apart from 2009-01-01 00:00, valued first, first + 1 and so on. Dates and times
// are formatted from SplitTimestamp, so i = 25 gives 2009-01-02 01:00:00.
std::string HourlyEvents(int count, float first = 1.0f) {
    std::string events;
    for (int i = 0; i < count; ++i) {
        Timestamp t = At(2009, 1, 1, 0) + i * 3600;
        DateTimeParts p = SplitTimestamp(t);
        char date[16], time[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", p.year, p.month, p.day);
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", p.hour, p.minute, p.second);
        events += PiEvent(date, time, std::to_string(first + static_cast<float>(i)));
    }
    return events;
}

class PiSeriesReader : public ::testing::Test {
  protected:
    // Writes the document as input.xml and reads it.
    bool Read(const std::string& document) {
        test::WriteFile(path, document);
        return getSeriesFromXML(messages, path, series, errorText);
    }

    test::TempDir dir;
    std::string path = dir.file("input.xml");
    test::RecordingSink sink;
    Reporter messages{sink};
    // series and errorText carry over from one Read to the next within a test, so checks after
    // each call rely on the reader setting them.
    std::vector<clsSeries> series;
    std::string errorText;
};

TEST_F(PiSeriesReader, ReadsHeadersValuesAndTimesOfEverySeries) {
    // A full header with every text element the reader keeps; its two events lie 15 minutes apart.
    std::string header =
        "  <series>\n    <header>\n      <type>accumulative</type>\n      <locationId>L1</locationId>\n"
        "      <parameterId>Q</parameterId>\n      <qualifierId>fc</qualifierId>\n"
        "      <timeStep unit=\"minute\" multiplier=\"15\"/>\n"
        "      <startDate date=\"2009-01-01\" time=\"00:00:00\"/>\n"
        "      <endDate date=\"2009-01-01\" time=\"00:15:00\"/>\n      <missVal>-999.99</missVal>\n"
        "      <longName>Long</longName>\n      <stationName>Station</stationName>\n      "
        "<units>m3/s</units>\n"
        "      <sourceOrganisation>Org</sourceOrganisation>\n      <sourceSystem>Sys</sourceSystem>\n"
        "      <fileDescription>Desc</fileDescription>\n      <region>Reg</region>\n    </header>\n" +
        PiEvent("2009-01-01", "00:00:00", "1.5") + PiEvent("2009-01-01", "00:15:00", "-.25") +
        "  </series>\n";
    ASSERT_TRUE(Read(PiDocument(header + PiSeries("L2", "H", PiEvent("2009-01-01", "01:00:00", "7")))))
        << errorText;
    ASSERT_EQ(series.size(), 2u);
    const clsSeries& s = series[0];
    EXPECT_EQ(s.sType, "accumulative");
    EXPECT_EQ(s.sLocationID, "L1");
    EXPECT_EQ(s.sParameterID, "Q");
    EXPECT_EQ(s.sQualifierID, "fc");
    EXPECT_EQ(s.sTimeStepUnit, "minute");
    EXPECT_EQ(s.lTimeStepMultiplier, 15);
    // 15 minutes times 60 gives 900 seconds.
    EXPECT_EQ(s.TimeStep(), 900);
    EXPECT_EQ(s.StartTime(), At(2009, 1, 1, 0));
    // The end is held split: dtEndDate is the day at midnight and dtEndTime the seconds past it,
    // 900 for 00:15.
    EXPECT_EQ(s.dtEndDate, At(2009, 1, 1, 0));
    EXPECT_EQ(s.dtEndTime, 900);
    EXPECT_EQ(s.sngMissingValue, -999.99f);
    EXPECT_EQ(s.sLongName + s.sStationName + s.sUnits + s.sSourceOrganisation + s.sSourceSystem +
                  s.sFileDescription + s.sRegion,
              "LongStationm3/sOrgSysDescReg");
    ASSERT_EQ(s.lValCounter(), 2);
    EXPECT_EQ(s.Room(), 2);
    // Values and event dates are counted from 1.
    EXPECT_EQ(s.sngValues(1), 1.5f);
    EXPECT_EQ(s.sngValues(2), -0.25f);
    EXPECT_EQ(s.dtEventDate(2), At(2009, 1, 1, 0, 15));
    EXPECT_EQ(series[1].sLocationID, "L2");
    EXPECT_EQ(series[1].sngValues(1), 7.0f);
    // Version 1.2 brings up no message box.
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(PiSeriesReader, NewerVersionsWarnAndAreReadWithoutTheElementsNotInterpreted) {
    // The reader passes over elements it does not take, such as timeZone, moduleInstanceId, the
    // creation date and time, approvedDate, properties, extra event attributes and comment.
    std::string newer =
        "  <timeZone>1.0</timeZone>\n  <series>\n    <header>\n      <type>instantaneous</type>\n"
        "      <moduleInstanceId>Import</moduleInstanceId>\n      <locationId>L1</locationId>\n"
        "      <parameterId>H</parameterId>\n      <qualifierId>q1</qualifierId>\n"
        "      <timeStep unit=\"second\" multiplier=\"3600\"/>\n"
        "      <startDate date=\"2009-01-01\" time=\"00:00:00\"/>\n"
        "      <endDate date=\"2009-01-01\" time=\"01:00:00\"/>\n      <missVal>NaN0</missVal>\n"
        "      <creationDate>2020-01-01</creationDate>\n      <creationTime>10:00:00</creationTime>\n"
        "      <approvedDate date=\"2009-01-01\" time=\"00:00:00\"/>\n    </header>\n"
        "    <properties><string key=\"a\" value=\"b\"/></properties>\n"
        "    <event date=\"2009-01-01\" time=\"00:00:00\" value=\"2\" flag=\"2\" flagSource=\"x\" "
        "comment=\"c\" user=\"u\"/>\n    <event date=\"2009-01-01\" time=\"01:00:00\" value=\"3\" "
        "flag=\"0\"/>\n"
        "    <comment>text</comment>\n  </series>\n";
    // PiDocument's second argument gives the root's attributes, here version 1.3; the second
    // series is nonequidistant and has no events.
    ASSERT_TRUE(Read(PiDocument(newer + PiSeries("L2", "H", "", R"(unit="nonequidistant")"),
                                R"(xmlns="http://www.vldbatch.org/flox/PI" version="1.3")")))
        << errorText;
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].sLocationID, "L1");
    EXPECT_EQ(series[0].sType, "instantaneous");
    EXPECT_EQ(series[0].sQualifierID, "q1");
    EXPECT_EQ(series[0].lValCounter(), 2);
    EXPECT_EQ(series[0].sngValues(2), 3.0f);
    EXPECT_EQ(series[1].sLocationID, "L2");
    // The version gives exactly one Information box, after which reading goes on.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "Unhandled version number of XML schema in file " + path +
                                        " (version should be 1.2, but is 1.3 )\r\n"
                                        "We will try it, but do not trust the results.");
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Information);
}

TEST_F(PiSeriesReader, AnEventWithOnlyDateAndTimeIsSkipped) {
    // The middle event has no value and is not stored, so the second value stored is the one at
    // 02:00.
    std::string events = PiEvent("2009-01-01", "00:00:00", "1") +
                         "    <event date=\"2009-01-01\" time=\"01:00:00\"/>\n" +
                         PiEvent("2009-01-01", "02:00:00", "3");
    ASSERT_TRUE(Read(PiDocument(PiSeries("L", "P", events)))) << errorText;
    ASSERT_EQ(series[0].lValCounter(), 2);
    EXPECT_EQ(series[0].dtEventDate(2), At(2009, 1, 1, 2));
}

TEST_F(PiSeriesReader, HeaderTextsAreWholeWhateverPiecesTheParserDeliversAndKeepTheirBlanks) {
    std::string events = PiEvent("2009-01-01", "00:00:00", "1");
    // The location holds an entity and a comment, so the parser may hand its text over in pieces;
    // the parameter holds a tab and a newline.
    std::string document = PiDocument(PiSeries("A&amp;B<!-- c -->C", " x\ty\n", events));
    ASSERT_TRUE(Read(document)) << errorText;
    // The pieces are joined, with the entity decoded and the comment dropped.
    EXPECT_EQ(series[0].sLocationID, "A&BC");
    // The tab and newline become blanks, and the outer blanks stay.
    EXPECT_EQ(series[0].sParameterID, " x y ");
}

TEST_F(PiSeriesReader, AThousandAndOneEventsFinishWithTheirExactCount) {
    // 1001 events, one past a round size, with the last 1000 hours after the first.
    ASSERT_TRUE(Read(PiDocument(PiSeries("L", "P", HourlyEvents(1001))))) << errorText;
    EXPECT_EQ(series[0].lValCounter(), 1001);
    EXPECT_EQ(series[0].Room(), 1001);
    EXPECT_EQ(series[0].sngValues(1001), 1001.0f);
    EXPECT_EQ(series[0].dtEventDate(1001), At(2009, 1, 1, 0) + 1000 * 3600);
}

TEST_F(PiSeriesReader, FailuresGiveTheirTextAndNoSeries) {
    struct Case {
        std::string document;
        std::string error;
    };
    // A date before 1900 has a text of its own, and a bad date or time names the file. An
    // impossible end date in a header without events fails too, and a value past single precision
    // names the value.
    const Case cases[] = {
        {PiDocument(PiSeries("L", "P", PiEvent("1899-12-31", "23:00:00", "1"))),
         "not possible to read times before 1900."},
        {PiDocument(PiSeries("L", "P", PiEvent("2009-13-45", "00:00:00", "1"))),
         "Invalid date or time '2009-13-45 00:00:00' in file " + path},
        {PiDocument(PiSeries("L", "P", PiEvent("2009-01-01", "25:00:00", "1"))),
         "Invalid date or time '2009-01-01 25:00:00' in file " + path},
        {PiDocument(
             PiSeries("L", "P", "", R"(unit="hour" multiplier="1")", R"(date="2009-02-30" time="00:00:00")")),
         "Invalid date or time '2009-02-30 00:00:00' in file " + path},
        {PiDocument(PiSeries("L", "P", PiEvent("2009-01-01", "00:00:00", "1e999"))),
         "Value '1e999' is beyond single precision in file " + path},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(c.document));
        EXPECT_EQ(errorText, c.error);
        EXPECT_TRUE(series.empty());
    }
}

TEST_F(PiSeriesReader, AMissingFileIsNamed) {
    EXPECT_FALSE(getSeriesFromXML(messages, dir.file("none.xml"), series, errorText));
    EXPECT_EQ(errorText, "XML InputFile does not exist: " + dir.file("none.xml"));
}

TEST_F(PiSeriesReader, BrokenDocumentsFailWithoutReachingOutside) {
    // secret.txt lies beside input.xml, and its text must never show up in an error.
    test::WriteFile(dir.file("secret.txt"), "SECRET");
    // The first cases are empty text, an unclosed document, a mismatched close tag and bytes that
    // are not a well-formed document. Then come nested entity definitions that multiply, an
    // external entity naming secret.txt and an external DTD at a local address. PiDocument's text
    // is joined from index 39 on, after the DOCTYPE given here.
    const std::string cases[] = {
        "",
        "<TimeSeries><series>",
        "<?xml version=\"1.0\"?>\n<TimeSeries><series></TimeSeries>",
        "\xff\xfe<\x00T\x00",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>\n" +
            PiDocument(PiSeries("&lol3;", "P", "")).substr(39),
        "<?xml version=\"1.0\"?>\n<!DOCTYPE TimeSeries [<!ENTITY secret SYSTEM \"file://" +
            dir.file("secret.txt") + "\">]>\n" + PiDocument(PiSeries("&secret;", "P", "")).substr(39),
        "<?xml version=\"1.0\"?>\n<!DOCTYPE TimeSeries SYSTEM \"http://127.0.0.1:9/pi.dtd\">\n" +
            PiDocument(PiSeries("&ent;", "P", "")).substr(39),
    };
    for (const std::string& document : cases) {
        EXPECT_FALSE(Read(document)) << document;
        // Every case fails with the same suffix, whatever the parser's own message before it.
        EXPECT_NE(errorText.find(" in getSeriesFromXML while reading file " + path), std::string::npos)
            << errorText;
        EXPECT_EQ(errorText.find("SECRET"), std::string::npos);
    }
}

TEST_F(PiSeriesReader, TheFirstErrorEndsTheParseWithOneReport) {
    std::string events;
    for (int h = 0; h < 5; ++h) {
        // The pi: prefix is used without a declaration, which makes each of the five events an
        // error.
        events +=
            "    <pi:event date=\"2009-01-01\" time=\"0" + std::to_string(h) + ":00:00\" value=\"1\"/>\n";
    }
    EXPECT_FALSE(Read(PiDocument(PiSeries("L", "P", events))));
    EXPECT_EQ(errorText,
              "Namespace prefix pi on event is not defined in getSeriesFromXML while reading file " + path);
    // Only the first error is reported, as one box and one error text.
    EXPECT_EQ(sink.boxes.size(), 1u);
}

class PiCompanionRead : public PiSeriesReader {
  protected:
    // A series with no events and an hourly step from 00:00 to the end given, so its values come
    // from the companion.
    std::string HourlySeries(const std::string& location, const std::string& end) {
        return PiSeries(location, "P", "", R"(unit="second" multiplier="3600")",
                        R"(date="2009-01-01" time="00:00:00")", end);
    }
    // input.bin beside input.xml is the companion found for it.
    std::string binPath = dir.file("input.bin");
};

TEST_F(PiCompanionRead, SeriesReadTheirValuesOneAfterTheOther) {
    std::vector<float> values;
    // There are 24 values for A (00:00 to 23:00) and 3 for B (00:00 to 02:00), and value i is i +
    // 0.5.
    for (int i = 0; i < 24 + 3; ++i) {
        values.push_back(static_cast<float>(i) + 0.5f);
    }
    test::WriteSingles(binPath, values);
    ASSERT_TRUE(Read(PiDocument(HourlySeries("A", R"(date="2009-01-01" time="23:00:00")") +
                                HourlySeries("B", R"(date="2009-01-01" time="02:00:00")"))))
        << errorText;
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].lValCounter(), 24);
    EXPECT_EQ(series[0].sngValues(24), 23.5f);
    EXPECT_EQ(series[0].dtEventDate(24), At(2009, 1, 1, 23));
    // The second series starts at byte 97, after 24 values of 4 bytes.
    ASSERT_EQ(series[1].lValCounter(), 3);
    EXPECT_EQ(series[1].sngValues(1), 24.5f);
    EXPECT_EQ(series[1].dtEventDate(3), At(2009, 1, 1, 2));
}

TEST_F(PiCompanionRead, AnEmptyCompanionIsNotUsed) {
    // An empty companion is ignored, and the events in the document are read.
    test::WriteFile(binPath, "");
    ASSERT_TRUE(Read(PiDocument(PiSeries("L", "P", HourlyEvents(2))))) << errorText;
    EXPECT_EQ(series[0].lValCounter(), 2);
}

TEST_F(PiCompanionRead, ACompanionShorterThanTheHeadersPromiseFails) {
    // 26 values, one short of the 27 both headers need.
    test::WriteSingles(binPath, std::vector<float>(24 + 2, 1.0f));
    EXPECT_FALSE(Read(PiDocument(HourlySeries("A", R"(date="2009-01-01" time="23:00:00")") +
                                 HourlySeries("B", R"(date="2009-01-01" time="02:00:00")"))));
    EXPECT_EQ(errorText, "Error 62 (Input past end of file)");
    // A header that promises far more than the file holds allocates nothing for it.
    EXPECT_FALSE(Read(PiDocument(HourlySeries("A", R"(date="9999-12-31" time="23:00:00")"))));
    EXPECT_EQ(errorText, "Error 62 (Input past end of file)");
    // Three bytes cannot hold one four-byte value.
    test::WriteFile(binPath, "abc");
    EXPECT_FALSE(Read(PiDocument(HourlySeries("A", R"(date="2009-01-01" time="00:00:00")"))));
    EXPECT_EQ(errorText, "Error 62 (Input past end of file)");
}

TEST_F(PiCompanionRead, ANonequidistantSeriesWarnsAndCannotBeRead) {
    test::WriteSingles(binPath, {1.0f, 2.0f});
    // A companion with a nonequidistant series brings a warning box, and the read fails with error
    // 11.
    EXPECT_FALSE(Read(PiDocument(PiSeries("L", "P", "", R"(unit="nonequidistant")"))));
    EXPECT_EQ(errorText, "Error 11 (Division by zero)");
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(
        sink.boxes[0].prompt,
        "Combination of .bin and nonequidistant timeseries is not allowed and may result into unexpected "
        "errors. ");
}

TEST_F(PiCompanionRead, TheHeadersStepGivesTheCountAndTimesOfTheValues) {
    struct Case {
        std::string timeStep, end;
        int count;
        Timestamp last;
    };
    // The count is (end - start) / step + 1. Two hours over an hourly step, two weeks over a
    // weekly step and four days over a two-day step each give 3.
    const Case cases[] = {
        {R"(unit="hour")", R"(date="2009-01-01" time="02:00:00")", 3, At(2009, 1, 1, 2)},
        {R"(unit="week")", R"(date="2009-01-15" time="00:00:00")", 3, At(2009, 1, 15, 0)},
        {R"(multiplier="2" unit="day")", R"(date="2009-01-05" time="00:00:00")", 3, At(2009, 1, 5, 0)},
    };
    // One companion of three values serves every case, since each read starts from the file again.
    test::WriteSingles(binPath, {1, 2, 3});
    for (const Case& c : cases) {
        ASSERT_TRUE(Read(
            PiDocument(PiSeries("L", "P", "", c.timeStep, R"(date="2009-01-01" time="00:00:00")", c.end))))
            << errorText;
        ASSERT_EQ(series[0].lValCounter(), c.count) << c.timeStep;
        EXPECT_EQ(series[0].dtEventDate(c.count), c.last) << c.timeStep;
    }
    // A year varies in length, so no count follows from the header, and the read fails naming both
    // files.
    EXPECT_FALSE(Read(PiDocument(PiSeries("L", "P", "", R"(unit="year" multiplier="1")"))));
    EXPECT_EQ(errorText, "The time step unit 'year' of series with location 'L' and parameter 'P' in file " +
                             path + " varies in length, so the values of its companion file " + binPath +
                             " cannot be given their times");
}

TEST_F(PiCompanionRead, AHeadersOnlyReadNeitherUsesTheCompanionNorMissesIt) {
    // The file is too short for a full read, so any use of it would fail.
    test::WriteFile(binPath, "abc");  // too short for a full read
    test::WriteFile(path, PiDocument(PiSeries("L", "P", "") + PiSeries("M", "P", "")));
    ASSERT_TRUE(getSeriesHeadersFromXML(messages, path, series, errorText)) << errorText;
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[1].sLocationID, "M");
    // A headers-only read stores no values.
    EXPECT_EQ(series[1].lValCounter(), 0);
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(PiSeriesReader, TheHandlerReadsFlagsHeadersOnlyAndDropsEmptySeries) {
    // The first event comes from PiEvent, the others carry flag 7 and flag "bad"; series E has no
    // events.
    std::string events = PiEvent("2009-01-01", "00:00:00", "1") +
                         "    <event date=\"2009-01-01\" time=\"01:00:00\" value=\"2\" flag=\"7\"/>\n" +
                         "    <event date=\"2009-01-01\" time=\"02:00:00\" value=\"3\" flag=\"bad\"/>\n";
    test::WriteFile(path, PiDocument(PiSeries("L", "P", events) + PiSeries("E", "P", "")));
    clsPIContentHandler flags(messages);
    flags.XmlFile = path;
    // With ReadFlags the flags are kept; with skipEmptySeries, E is dropped.
    flags.ReadFlags = true;
    flags.skipEmptySeries = true;
    ParsePiFile(messages, flags);
    ASSERT_EQ(flags.collSeries.size(), 1u);
    EXPECT_EQ(flags.collSeries[0].lFlag(1), 0);
    EXPECT_EQ(flags.collSeries[0].lFlag(2), 7);
    // A flag that is not a number is read as 0.
    EXPECT_EQ(flags.collSeries[0].lFlag(3), 0);

    clsPIContentHandler headers(messages);
    headers.XmlFile = path;
    // ReadAllSeries false reads headers only; skipEmptySeries is not set here, so E stays.
    headers.ReadAllSeries = false;
    ParsePiFile(messages, headers);
    ASSERT_EQ(headers.collSeries.size(), 2u);
    EXPECT_EQ(headers.collSeries[0].lValCounter(), 0);
    EXPECT_EQ(headers.collSeries[1].sLocationID, "E");
}

TEST_F(PiSeriesReader, TheHandlerNeedsAnExistingFile) {
    clsPIContentHandler handler(messages);
    // ParsePiFile throws a Failure when XmlFile is unset or names no file; FAIL is reached only if
    // it returns.
    try {
        ParsePiFile(messages, handler);
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number, 1001);
        EXPECT_EQ(failure.description(), "PI XML Filename not defined in class clsPIContentHandler");
    }
    handler.XmlFile = dir.file("gone.xml");
    try {
        ParsePiFile(messages, handler);
        FAIL();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.description(), "File does not exist: " + dir.file("gone.xml"));
    }
}

}  // namespace
}  // namespace vld
