/*
 * Tests the conversion of rainfall series into event files, from PI XML files through
 * ConvertXML2RainEvent and from plain text tables through ConvertPRN2RainEvent. Each fixture test
 * writes an input into a fresh temporary folder and converts it into rain.bui. It then compares
 * the whole file, or the part after a marked header, with text built by Lines and FileHead. The
 * recording sink collects every message box the Reporter shows, so warnings and errors are checked
 * by their exact text.
 */
#include <gtest/gtest.h>

#include "pi/PiTestFiles.h"
#include "pi/RainEventConversion.h"
#include "pi/RainEventFile.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

// Puts a CRLF after every line, the last one included, matching the line ends of the written event
// file.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Builds the expected fixed head of an event file: the version comment, the station count, each
// station name in single quotes on its own line, then the given count line (event count and
// seconds per step, e.g. " 1   3600 ") and the closing comment lines.
std::string FileHead(const std::vector<std::string>& stations, const std::string& counts) {
    std::string head =
        Lines({"* Written by VldBatch, version " + std::to_string(VLDBATCH_VERSION_MAJOR) + "." +
                   std::to_string(VLDBATCH_VERSION_MINOR) + "." + std::to_string(VLDBATCH_VERSION_PATCH),
               "* ", "* ", "* ", " 1 ", "*Aantal stations", " " + std::to_string(stations.size()) + " ",
               "*Namen van stations"});
    for (const std::string& station : stations) {
        head += "'" + station + "'\r\n";
    }
    return head + Lines({"*Aantal gebeurtenissen", "*en het aantal seconden per waarnemingstijdstap", counts,
                         "*Elke commentaarregel wordt begonnen met een * (asteriks).",
                         "*Meteo data: neerslag stations; voor elk station: neerslag intensiteit in mm",
                         "*Eerste record bevat start datum & tijd.( En nog wat anders)"});
}

// Each test gets its own temporary folder for the input and output paths, and a Reporter whose
// message boxes land in sink instead of on screen.
class RainEvent : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string input = dir.file("rain.xml");
    std::string output = dir.file("rain.bui");
    test::RecordingSink sink;
    Reporter messages{sink};
    RainEventData written;  // the last event written
};

// The duration is steps times seconds, split into days, hours, minutes and seconds: 3600 × 24 =
// 86400 gives 1 0 0 0, and 61 × 1500 = 91500 is one day plus 5100 s, so 1 1 25 0. A minus sign
// takes the place of the leading blank, so -3600 gives 0-1 0 0.
TEST(RainEventHeader, StartAndDurationAsBlankLedNumbers) {
    Timestamp start = MakeTimestamp({2009, 1, 1, 0, 0, 0});
    EXPECT_EQ(FormatRainEventHeader(start, 3600, 24), " 2009 1 1 0 0 0 1 0 0 0");
    EXPECT_EQ(FormatRainEventHeader(MakeTimestamp({2010, 12, 31, 23, 59, 58}), 61, 1500),
              " 2010 12 31 23 59 58 1 1 25 0");
    EXPECT_EQ(FormatRainEventHeader(start, -3600, 1), " 2009 1 1 0 0 0 0-1 0 0");
}

// Two stations with four hourly values each. The event starts at the first time but holds only the
// three steps after it. A -999 becomes 0 with one warning. Values print without a leading zero and
// rounded, so 0.12345 reads .1235 and 2.00004 reads 2.
TEST_F(RainEvent, APiFileBecomesTheEventOfItsStationsAsHandChecked) {
    std::string a = PiEvent("2009-01-01", "00:00:00", "0.5") + PiEvent("2009-01-01", "01:00:00", "1.25") +
                    PiEvent("2009-01-01", "02:00:00", "-999") + PiEvent("2009-01-01", "03:00:00", "2.00004");
    std::string b = PiEvent("2009-01-01", "00:00:00", "9") + PiEvent("2009-01-01", "01:00:00", "0.12345") +
                    PiEvent("2009-01-01", "02:00:00", "3") + PiEvent("2009-01-01", "03:00:00", "4.5");
    test::WriteFile(input, PiDocument(PiSeries("A", "P", a) + PiSeries("B", "P", b)));
    ASSERT_TRUE(ConvertXML2RainEvent(messages, input, output, written));
    EXPECT_EQ(test::ReadFile(output),
              FileHead({"A", "B"}, " 1   3600 ") +
                  Lines({"* Event 1: from 2009-01-01 01:00:00 to 2009-01-01 03:00:00",
                         " 2009 1 1 0 0 0 0 3 0 0", "1.25 .1235 ", "0 3 ", "2 4.5 "}));
    EXPECT_EQ(written.Stations, (std::vector<std::string>{"A", "B"}));  // the run's period comes from it
    EXPECT_EQ(written.StepSeconds, 3600);
    // Only the -999 of station A raises a message.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt,
              "Time series contains missing value for station A at 2009-01-01 01:00:00");
    EXPECT_EQ(sink.boxes[0].title, "Warning:");
}

// Values from 00:00 on the 1st through 00:00 on the 2nd are 25 points but 24 steps, so the header
// duration reads 1 0 0 0 and the label runs from 01:00 to the next midnight.
TEST_F(RainEvent, TwentyFiveHourlyValuesMakeADayOf24Steps) {
    std::string events;
    for (int h = 0; h < 25; ++h) {
        char date[16], time[16];
        // h / 24 moves the date to the 2nd only for h = 24, which h % 24 writes as 00:00:00.
        std::snprintf(date, sizeof date, "2009-01-%02d", 1 + h / 24);
        std::snprintf(time, sizeof time, "%02d:00:00", h % 24);
        events += PiEvent(date, time, "1");
    }
    test::WriteFile(input, PiDocument(PiSeries("A", "P", events)));
    ASSERT_TRUE(ConvertXML2RainEvent(messages, input, output, written));
    std::string text = test::ReadFile(output);
    EXPECT_NE(text.find("\r\n 1   3600 \r\n"), std::string::npos);
    EXPECT_NE(
        text.find(
            "* Event 1: from 2009-01-01 01:00:00 to 2009-01-02 00:00:00\r\n 2009 1 1 0 0 0 1 0 0 0\r\n"),
        std::string::npos);
    // The last row holds the single station's value 1, then a blank and CRLF.
    EXPECT_EQ(text.substr(text.size() - 4), "1 \r\n");
}

// Twelve missing hours after one real value. The Reporter lists ten warnings, then one box saying
// there are too many, and stops. Every step of the event is written as 0.
TEST_F(RainEvent, TwelveMissingValuesGiveTenWarningsOneTooManyAndZeros) {
    std::string events = PiEvent("2009-01-01", "00:00:00", "5");
    for (int h = 1; h <= 12; ++h) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:00:00", h);
        events += PiEvent("2009-01-01", time, "-999");
    }
    test::WriteFile(input, PiDocument(PiSeries("A", "P", events)));
    ASSERT_TRUE(ConvertXML2RainEvent(messages, input, output, written));
    ASSERT_EQ(sink.boxes.size(), 11u);
    EXPECT_EQ(sink.boxes[9].prompt,
              "Time series contains missing value for station A at 2009-01-01 09:00:00");
    EXPECT_EQ(sink.boxes[10].prompt, "Time series contains too many missing values to list all messages....");
    std::string text = test::ReadFile(output);
    // Start 00:00 and 12 hourly steps give a duration of 0 days and 12 hours.
    const std::string header = " 2009 1 1 0 0 0 0 12 0 0\r\n";
    EXPECT_EQ(text.substr(text.find(header) + header.size()),
              Lines({"0 ", "0 ", "0 ", "0 ", "0 ", "0 ", "0 ", "0 ", "0 ", "0 ", "0 ", "0 "}));
}

// Without a missing value the series' missing value is NaN: a dry hour stays 0 without a warning, a NaN
// value is missing, and an infinite one has no place in a rainfall file.
TEST_F(RainEvent, NaNValuesAreMissingZerosAreRainAndInfiniteValuesFail) {
    std::string events = PiEvent("2009-01-01", "00:00:00", "5") + PiEvent("2009-01-01", "01:00:00", "0") +
                         PiEvent("2009-01-01", "02:00:00", "NaN") + PiEvent("2009-01-01", "03:00:00", "2");
    // This series gets a unit, a start and an end but an empty missing value, so only the NaN
    // counts as missing.
    test::WriteFile(
        input, PiDocument(PiSeries("A", "P", events, R"(unit="hour")", R"(date="2009-01-01" time="00:00:00")",
                                   R"(date="2009-01-01" time="03:00:00")", "")));
    ASSERT_TRUE(ConvertXML2RainEvent(messages, input, output, written));
    std::string text = test::ReadFile(output);
    const std::string header = " 2009 1 1 0 0 0 0 3 0 0\r\n";
    // The 5 at the start time is not written; 0 stays a dry step, NaN becomes 0 with a warning,
    // and 2 ends the event.
    EXPECT_EQ(text.substr(text.find(header) + header.size()), Lines({"0 ", "0 ", "2 "}));
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{
                                  "Time series contains missing value for station A at 2009-01-01 01:00:00"});

    // Clear the boxes so only the second conversion's messages are compared.
    sink.boxes.clear();
    // replace changes events in place, turning the NaN into -inf; this series has the default
    // attributes.
    test::WriteFile(input, PiDocument(PiSeries("A", "P", events.replace(events.find("NaN"), 3, "-inf"))));
    // An infinite value makes the conversion fail with one error naming the time, location and
    // parameter.
    EXPECT_FALSE(ConvertXML2RainEvent(messages, input, output, written));
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{
                                  "Error while converting floxfile: Infinite value at 2009-01-01 02:00:00 in "
                                  "series with location 'A' and parameter 'P': a model file holds finite "
                                  "numbers only"});
}

// A single point has no step, so this first input fails.
TEST_F(RainEvent, PiFilesWithoutStepsOrWithShortStationsFail) {
    test::WriteFile(input, PiDocument(PiSeries("A", "P", PiEvent("2009-01-01", "00:00:00", "5"))));
    EXPECT_FALSE(ConvertXML2RainEvent(messages, input, output, written));
    std::string two = PiEvent("2009-01-01", "00:00:00", "5") + PiEvent("2009-01-01", "01:00:00", "5");
    // Both events have the same length, so half of two is exactly its first event. A thus gets
    // three events (00:00, 01:00, 00:00 again) against B's two.
    test::WriteFile(
        input, PiDocument(PiSeries("A", "P", two + two.substr(0, two.size() / 2)) + PiSeries("B", "P", two)));
    EXPECT_FALSE(ConvertXML2RainEvent(messages, input, output, written));
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{"No timesteps found in the series in file " + input,
                                        "Error while converting floxfile: Subscript out of range"}));
    // After the failure no event file exists.
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Ten hourly rows follow two comment lines, a station count and a name line, where a quoted name
// may hold a blank.
TEST_F(RainEvent, ATextTableSkipsItsFirstLinesAndLosesMinusSigns) {
    std::string table = "* Flox table\r\n* stations\r\n2\r\n'De Bilt' Schiphol\r\n";
    for (int h = 0; h < 10; ++h) {
        char line[64];
        std::snprintf(line, sizeof line, "2009-01-01 %02d:00:00 %d.5 -1.5\r\n", h, h);
        table += line;
    }
    test::WriteFile(dir.file("rain.prn"), table + "* end\r\n\r\n");
    // skip = 2 drops the first two time steps.
    int skip = 2;
    ASSERT_TRUE(ConvertPRN2RainEvent(messages, dir.file("rain.prn"), output, skip, ".", written));
    // With two steps skipped the event starts at 02:00. Its eight hourly steps appear only as
    // 28800 seconds in the last field, and the label runs from 03:00 to 10:00.
    std::string expected =
        FileHead({"De Bilt", "Schiphol"}, " 1   3600 ") +
        Lines({"* Event 1: from 2009-01-01 03:00:00 to 2009-01-01 10:00:00", " 2009 1 1 2 0 0 0 0 0 28800"});
    // Rows for 02:00 to 09:00, with the -1.5 column written as 1.5.
    for (int h = 2; h < 10; ++h) {
        expected += std::to_string(h) + ".5 1.5 \r\n";
    }
    EXPECT_EQ(test::ReadFile(output), expected);
    EXPECT_TRUE(sink.boxes.empty());
}

// Names may follow the count on its own line.
TEST_F(RainEvent, ATextTableNamesItsStationsOnTheCountLineOrBelow) {
    test::WriteFile(dir.file("rain.prn"), "3 a b c\n2009-01-01 00:00:00 1 2 3\n2009-01-01 00:15:00 4 5 6\n");
    // A negative skip is reported once and set back to 0 through the reference.
    int skip = -1;
    ASSERT_TRUE(ConvertPRN2RainEvent(messages, dir.file("rain.prn"), output, skip, ".", written));
    EXPECT_EQ(skip, 0);
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{
                                  "Illegal value of SkipTimesteps: not allowed to be < 0.\r\nPut to zero."});
    EXPECT_NE(test::ReadFile(output).find("'a'\r\n'b'\r\n'c'\r\n"), std::string::npos);

    // Here the three names come on the lines below: 'a b' counts as one name, the comment line is
    // skipped, and c and d share a line.
    test::WriteFile(dir.file("rain.prn"),
                    "3\n'a b'\n* note\nc d\n2009-01-01 00:00:00 1 2 3\n2009-01-01 00:15:00 4 5 6\n");
    ASSERT_TRUE(ConvertPRN2RainEvent(messages, dir.file("rain.prn"), output, skip, ".", written));
    std::string text = test::ReadFile(output);
    EXPECT_NE(text.find("'a b'\r\n'c'\r\n'd'\r\n*Aantal"), std::string::npos) << text;
}

// A missing input file fails without any message box; each broken table below fails with exactly
// one message.
TEST_F(RainEvent, BrokenTextTablesFailWithTheirMessage) {
    int skip = 0;
    EXPECT_FALSE(ConvertPRN2RainEvent(messages, dir.file("none.prn"), output, skip, ".", written));
    EXPECT_TRUE(sink.boxes.empty());
    // Cases: a table that ends after its count, rows with fewer values than stations, a table of a
    // single row, and a station count far larger than the values on the rows.
    const std::pair<std::string, std::string> cases[] = {
        {"* only\n2", "Error while reading floxfile: unexpected end of file."},
        {"2 a b\n2009-01-01 00:00:00 1\n2009-01-01 01:00:00 1\n",
         "Error while converting floxfile: Input past end of file"},
        {"1 a\n2009-01-01 00:00:00 1\n", "Error while converting floxfile: Input past end of file"},
        {"99999999999 a\n2009-01-01 00:00:00 1\n2009-01-01 01:00:00 1\n",
         "Error while converting floxfile: Input past end of file"},
    };
    for (const auto& [table, message] : cases) {
        sink.boxes.clear();
        test::WriteFile(dir.file("rain.prn"), table);
        EXPECT_FALSE(ConvertPRN2RainEvent(messages, dir.file("rain.prn"), output, skip, ".", written))
            << table;
        EXPECT_EQ(sink.Prompts(), std::vector<std::string>{message}) << table;
    }
}

}  // namespace
}  // namespace vld
