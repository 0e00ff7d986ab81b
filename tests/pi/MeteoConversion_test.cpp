/*
 * Checks the conversions that turn PI XML series and PRN tables into evaporation, wind and water
 * quality files, and how each of them fails. The fixture fixes the clock so the construction time
 * in file headers is known. It puts the reporter in command-line mode, with a diagnostics file in
 * a temporary folder, so information lines are recorded too. Prompts reads back the lines written
 * since its last call. A failing conversion must leave the earlier output file as it was and, for
 * wind, write no WQ file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/DateTime.h"
#include "pi/EvaporationFiles.h"
#include "pi/PiTestFiles.h"
#include "pi/WaterQualityConversion.h"
#include "pi/WindConversion.h"
#include "platform/LocalTime.h"
#include "services/ProgramVersion.h"
#include "services/Reporter.h"
#include "services/clsXMLFloxDiagnostics.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

// One event per pair, each at midnight of its date.
std::string Events(const std::vector<std::pair<std::string, std::string>>& dateValues) {
    std::string events;
    for (const auto& [date, value] : dateValues) {
        events += PiEvent(date, "00:00:00", value);
    }
    return events;
}

class MeteoConversion : public ::testing::Test {
  protected:
    // Command-line mode, so the information lines (level 4) are seen too.
    MeteoConversion() {
        // Every header stamp reads this fixed moment until the destructor releases the clock
        // again.
        platform::FixClock(MakeTimestamp({2020, 1, 2, 3, 4, 5}));
        messages.BatchMode = true;
        messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
        messages.Diagnostics->Start(dir.file("diagnostics.xml"), true);
    }
    ~MeteoConversion() override { platform::FixClock(std::nullopt); }

    // Formats the fixed clock the way the expected headers show it, so the comparisons hold byte
    // for byte.
    std::string Now() const { return DefaultDateTimeText(LocalNow()); }
    // The texts of the lines written since the last call.
    std::vector<std::string> Prompts() {
        std::vector<std::string> texts;
        const auto& lines = messages.Diagnostics->Lines();
        for (; seen < lines.size(); ++seen) {
            // Keeps only the text after the first ' : '; the level is dropped, so tests that need
            // it read Lines directly.
            texts.push_back(lines[seen].text.substr(lines[seen].text.find(" : ") + 3));
        }
        return texts;
    }

    test::TempDir dir;
    std::string input = dir.file("meteo.xml");
    std::string output = dir.file("out.txt");
    test::RecordingSink sink;
    Reporter messages{sink};
    // Index of the first diagnostics line Prompts has not yet returned.
    std::size_t seen = 0;
};

// Rows follow the four dates of A, the first series. B has -999 on the 3rd and no event on the
// 4th, and C has nothing at midnight on the 3rd; each such cell becomes 0.0 and gives a prompt.
// C's 12:00 value 99 fills no row. Values keep their text, so 1E-05 and -1.25 appear as given.
TEST_F(MeteoConversion, EvaporationStationsTakeTheirValueAtTheTimesOfSeriesOne) {
    // B is missing on 3 January and ends a day before A; C has no value on 3 January but one at noon before.
    const std::string c = PiEvent("2005-01-01", "00:00:00", "4") + PiEvent("2005-01-02", "00:00:00", "6") +
                          PiEvent("2005-01-02", "12:00:00", "99") + PiEvent("2005-01-04", "00:00:00", "7");
    test::WriteFile(
        input,
        PiDocument(
            PiSeries("A", "E",
                     Events({{"2005-01-01", "2.5"},
                             {"2005-01-02", "-1.25"},
                             {"2005-01-03", "1E-05"},
                             {"2005-01-04", "3"}})) +
            PiSeries("B", "E", Events({{"2005-01-01", "1.5"}, {"2005-01-02", "2"}, {"2005-01-03", "-999"}})) +
            PiSeries("C", "E", c)));
    // On failure, prints the prompts so the reason shows in the test output.
    ASSERT_TRUE(ConvertXML2Evap(messages, input, output)) << testing::PrintToString(Prompts());
    EXPECT_EQ(test::ReadFile(output),
              "* Name of this file: " + output + "\r\n* Date and time of construction: " + Now() + " by " +
                  WriterVersionText("VldBatch") +
                  "\r\n* Meteo data: evaporation intensity in mm/day\r\n"
                  "* Datum (year month day), verdamping (mm/dag) voor elk weerstation\r\n"
                  "* Station name(s):          A             B             C\r\n"
                  " 2005          1             1            2.5           1.5           4\r\n"
                  " 2005          1             2            -1.25         2             6\r\n"
                  " 2005          1             3            1E-05         0.0           0.0\r\n"
                  " 2005          1             4            3             0.0           7\r\n");
    // Prompts come date by date, and station by station within one date.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "Evaporation data contain missing value for station B at 2005-01-03 00:00:00",
                             "Evaporation data contain missing value for station C at 2005-01-03 00:00:00",
                             "Evaporation data contain missing value for station B at 2005-01-04 00:00:00",
                         }));
}

// The rows mix quote kinds, a tab, both line endings and a '<' with no space before it; each
// becomes year, month, day and its values. Lines starting with * are copied through, and the
// output ends with an empty line.
TEST_F(MeteoConversion, EvaporationTableRowsStartAtTheColumnsOfTheirZones) {
    const std::string table = dir.file("evap.prn");
    test::WriteFile(table,
                    "* evaporation, mm/day\r\n'2005/01/05;00:00:00' 2.3 <\r\n"
                    "\"2005/01/06;00:00:00\"\t1.75 0.5<\n* a closing comment\r\n");
    ASSERT_TRUE(ConvertPRN2Evap(messages, table, output));
    EXPECT_EQ(test::ReadFile(output),
              "*Name of this file: " + output + "\r\n*Date and time of construction:           " + Now() +
                  "\r\n*Meteo data: evaporation intensity in mm/day\r\n"
                  "*Datum (year month day), verdamping (mm/dag) voor elk weerstation\r\n"
                  "* evaporation, mm/day\r\n"
                  " 2005          1             5            2.3\r\n"
                  " 2005          1             6            1.75 0.5\r\n"
                  "* a closing comment\r\n\r\n");
    // A valid table writes no prompt.
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(MeteoConversion, AnEvaporationTableRowWithoutADateFailsAndKeepsTheOldFile) {
    const std::string table = dir.file("evap.prn");
    test::WriteFile(output, "old");
    // Each second row fails the date check: no date at all, a month and day without leading zeros,
    // and month 13 with no time part.
    for (const std::string row : {"2.3 <", "'2005/1/5;00:00:00' 2.3", "'2005/13/05' 1"}) {
        test::WriteFile(table, "'2005/01/05;00:00:00' 2.3 <\r\n" + row + "\r\n");
        EXPECT_FALSE(ConvertPRN2Evap(messages, table, output)) << row;
        const std::vector<std::string> prompts = Prompts();
        // Error 13 is the only prompt, and the old output stays.
        ASSERT_EQ(prompts.size(), 1u) << row;
        EXPECT_TRUE(prompts[0].starts_with("Error 13 (Type mismatch: no date yyyy/mm/dd"));
        EXPECT_TRUE(prompts[0].ends_with(") in procedure ConvertPRN2Evap of Module mod_Batch"));
        EXPECT_EQ(test::ReadFile(output), "old");
    }
    // A missing PRN file fails without any prompt.
    EXPECT_FALSE(ConvertPRN2Evap(messages, dir.file("missing.prn"), output));
    EXPECT_TRUE(Prompts().empty());
}

// Expected head of the global wind block and of its velocity and direction tables, each line
// ending in CRLF.
const std::string kWindHead = "GLMT MTEO nm 'global wind' ss 0 id 0 ci -1 lc 9.9999e+009 wu 1\r\n";
const std::string kVelocity = "wv tv 1 0 9.9999e+009 'Wind Velocity' PDIN 0 0 '' pdin\r\nTBLE\r\n";
const std::string kDirection = "wd td 1 0 9.9999e+009 'Wind Direction' PDIN 0 0 '' pdin\r\nTBLE\r\n";

std::string WindSeries(const std::string& location, const std::string& parameter, const std::string& first,
                       const std::string& second) {
    return PiSeries(location, parameter,
                    PiEvent("2009-01-01", "00:00:00", first) + PiEvent("2009-01-01", "01:00:00", second));
}

// The speed names WindSpeed and wind.speed and the direction names WindDirection and wind_dir all
// match. The global wind takes A's tables; station direction lines carry 100 where the global one
// has 0. B's -999 speed at 01:00 leaves one row. The WQ file writes A's values as VWIND and
// WINDDIR, with a dash between date and time.
TEST_F(MeteoConversion, WindOfTwoStationsTakesTheGlobalWindFromTheFirst) {
    const std::string wq = dir.file("out.qwt");
    test::WriteFile(input, PiDocument(WindSeries("A", "WindSpeed", "5", "6") +
                                      WindSeries("B", "wind.speed", "7", "-999") +
                                      WindSeries("A", "WindDirection", "180", "190") +
                                      WindSeries("B", "wind_dir", "270", "280")));
    ASSERT_TRUE(ConvertXML2Wind(messages, input, output, wq)) << testing::PrintToString(Prompts());
    const std::string aSpeed = "'2009/01/01;00:00:00' 5 <\r\n'2009/01/01;01:00:00' 6 <\r\n";
    const std::string aDirection = "'2009/01/01;00:00:00' 180 <\r\n'2009/01/01;01:00:00' 190 <\r\n";
    // The leading ' closes the station name begun in the WSTA line, which then heads its velocity
    // table.
    const std::string station = "' wu 1 wv tv 1 0 9.9999e+009 'Wind Velocity' PDIN 0 0 '' pdin\r\nTBLE\r\n";
    const std::string stationDirection =
        "wd td 1 100 9.9999e+009 'Wind Direction' PDIN 0 0 '' pdin\r\nTBLE\r\n";
    EXPECT_EQ(test::ReadFile(output),
              kWindHead + kVelocity + aSpeed + "tble\r\n" + kDirection + aDirection +
                  "tble\r\nmteo glmt\r\n" + "WSTA id 'A' nm 'A" + station + aSpeed + "tble\r\n" +
                  stationDirection + aDirection + "tble\r\nwsta\r\nWSTA id 'B' nm 'B" + station +
                  "'2009/01/01;00:00:00' 7 <\r\ntble\r\n" + stationDirection +
                  "'2009/01/01;00:00:00' 270 <\r\n'2009/01/01;01:00:00' 280 <\r\ntble\r\nwsta\r\n");
    EXPECT_EQ(test::ReadFile(wq),
              "FUNCTIONS   'VWIND' \r\nLINEAR DATA\r\n'2009/01/01-00:00:00' 5\r\n"
              "'2009/01/01-01:00:00' 6\r\nFUNCTIONS   'WINDDIR' \r\nLINEAR DATA\r\n"
              "'2009/01/01-00:00:00' 180\r\n'2009/01/01-01:00:00' 190\r\n");
    // Both stations are reported as multiple wind stations after A has been taken as the global
    // wind.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "Number of wind stations found in XML file " + input + ": 2",
                             "Writing wind file " + output,
                             "Wind of station A is used as global wind definition",
                             "Multiple wind station found: A in XML file " + input,
                             "Multiple wind station found: B in XML file " + input,
                             "Writing WQ Wind file (with global wind definition) " + wq,
                         }));
}

TEST_F(MeteoConversion, WindSeriesThatDoNotPairStopTheConversion) {
    struct Case {
        std::string series, message;
    };
    // Cases: direction only, speed only, two speeds against one direction, speed and direction at
    // different locations, a speed of missing values only, a second speed and direction at A
    // (Speed2 and Dir2 are taken as wind series here), and no series at all.
    const Case cases[] = {
        {WindSeries("A", "WindDirection", "1", "2"),
         "Can not find any parameter Wind Speed in the XML file "},
        {WindSeries("A", "WindSpeed", "1", "2"),
         "Can not find any parameter Wind Direction in the XML file "},
        {WindSeries("A", "WindSpeed", "1", "2") + WindSeries("B", "WindSpeed", "1", "2") +
             WindSeries("A", "WindDirection", "1", "2"),
         "Number of wind speed and direction time series should be equal in the XML file "},
        {WindSeries("A", "WindSpeed", "1", "2") + WindSeries("B", "WindDirection", "1", "2"),
         "Not every wind location has both a wind speed and wind direction time series in the XML file "},
        {WindSeries("A", "WindSpeed", "-999", "-999") + WindSeries("A", "WindDirection", "1", "2"),
         "Wind time series without any value found in XML file "},
        {WindSeries("A", "WindSpeed", "1", "2") + WindSeries("A", "Speed2", "1", "2") +
             WindSeries("A", "WindDirection", "1", "2") + WindSeries("A", "Dir2", "1", "2"),
         "Error 5 (Invalid procedure call: a second wind speed series for location A) in procedure "
         "ConvertXML2Wind of Module mod_Batch"},
        {"", "Can not find any parameter Wind Speed in the XML file "},
    };
    const std::string wq = dir.file("out.qwt");
    for (const Case& c : cases) {
        test::WriteFile(output, "old wind");
        test::WriteFile(input, PiDocument(c.series));
        EXPECT_FALSE(ConvertXML2Wind(messages, input, output, wq)) << c.message;
        const std::vector<std::string> prompts = Prompts();
        ASSERT_FALSE(prompts.empty());
        // A message ending in a space gets the PI file path appended.
        EXPECT_EQ(prompts.back(), c.message.ends_with(" ") ? c.message + input : c.message);
        // Prompts drops the level, so it is read from the last diagnostics line: 3 for the Error 5
        // line, 1 for all others.
        EXPECT_EQ(messages.Diagnostics->Lines().back().level, c.message.starts_with("Error 5") ? 3 : 1);
        // A failing conversion keeps the old wind file and creates no WQ file.
        EXPECT_EQ(test::ReadFile(output), "old wind") << c.message;
        EXPECT_FALSE(std::filesystem::exists(wq)) << c.message;
    }
}

// With true, each location gets an ITEM block naming it and its parameter; with false, a FUNCTIONS
// block named by the parameter only. -999 values give no row, so B2, missing everywhere, still
// gets its block with no data line.
TEST_F(MeteoConversion, WaterQualityFunctionsPerSeries) {
    test::WriteFile(input, PiDocument(WindSeries("B1", "Salinity", "30", "-999") +
                                      WindSeries("B2", "Salinity", "-999", "-999")));
    ASSERT_TRUE(ConvertXML2WqFile(messages, input, output, true));
    EXPECT_EQ(
        test::ReadFile(output),
        "ITEM\r\nUSEFOR 'B1' 'B1' \r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' 'Salinity' \r\n"
        "DATA   'Salinity' \r\n'2009/01/01-00:00:00' 30\r\n\r\n"
        "ITEM\r\nUSEFOR 'B2' 'B2' \r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' 'Salinity' \r\n"
        "DATA   'Salinity' \r\n\r\n");
    // The second call rewrites the same output file with FUNCTIONS blocks only.
    ASSERT_TRUE(ConvertXML2WqFile(messages, input, output, false));
    EXPECT_EQ(test::ReadFile(output),
              "FUNCTIONS   'Salinity' \r\nLINEAR DATA\r\n'2009/01/01-00:00:00' 30\r\n\r\n"
              "FUNCTIONS   'Salinity' \r\nLINEAR DATA\r\n\r\n");
    EXPECT_EQ(Prompts().back(), "Writing WQ file parameter Salinity");
}

// No input here holds a series, and the old output must survive every call.
TEST_F(MeteoConversion, PiFilesThatGiveNoMeteoFileLeaveTheOldOne) {
    const std::string notXml = dir.file("meteo.txt");
    test::WriteFile(notXml, PiDocument(""));
    test::WriteFile(input, PiDocument(""));
    test::WriteFile(output, "old");
    const auto last = [this] {
        const std::vector<std::string> prompts = Prompts();
        return prompts.empty() ? std::string() : prompts.back();
    };
    // A .txt name is reported as not PI XML, yet the file is still read and then fails with Error
    // 9, as it holds no series.
    EXPECT_FALSE(ConvertXML2WqFile(messages, notXml, output, true));
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "Input file format not support (should be pi-xml): " + notXml,
                             "Error 9 (Subscript out of range: no series in " + notXml +
                                 ") in procedure ConvertXML2WqFile of Module mod_Batch",
                         }));
    // A PI document without series gives Error 9, while an empty file and a missing file give a
    // critical error instead.
    EXPECT_FALSE(ConvertXML2Evap(messages, input, output));
    EXPECT_EQ(last(), "Error 9 (Subscript out of range: no series in " + input +
                          ") in procedure ConvertXML2Evap of Module mod_Batch");
    test::WriteFile(input, "");
    EXPECT_FALSE(ConvertXML2Evap(messages, input, output));
    EXPECT_EQ(last(), "Critical error in routine modBatch.ConvertXML2Evap");
    EXPECT_FALSE(ConvertXML2WqFile(messages, dir.file("missing.xml"), output, false));
    EXPECT_EQ(last(), "Critical error in routine modBatch.ConvertXML2WqFile");
    EXPECT_EQ(test::ReadFile(output), "old");
}

}  // namespace
}  // namespace vld
