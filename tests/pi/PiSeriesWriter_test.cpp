/*
 * Tests WritePIXmlFile by building a ResultData of locations, parameters and times, writing it
 * through the fixture's Write helper, and then checking the written text, whether a .bin companion
 * exists, and what getSeriesFromXML reads back. Write rereads the root attributes from the ini
 * file that the fixture constructor creates. The fixture's path, selection, error and useCompanion
 * persist between writes in one test, so later writes see what earlier ones left behind. The cases
 * are exact output, round trips with and without the companion, schema validity with non-finite
 * values, uneven or repeated times, export-list filtering, units and types, a single time,
 * failures and non-UTF-8 text.
 */
#include "pi/PiSeriesWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "base/MissingValue.h"
#include "base/NumberText.h"
#include "pi/PiSeriesReader.h"
#include "pi/PiTestFiles.h"
#include "services/Reporter.h"
#include "services/clsXMLFloxDiagnostics.h"
#include "support/RecordingSink.h"
#include "support/SchemaValidation.h"

namespace vld {
namespace {

// Hour(1) lies 3600 after Hour(0), which the expected document writes as 01:00:00 on 2009-01-01.
Timestamp Hour(int h) {
    return MakeTimestamp({2009, 1, 1, 0, 0, 0}) + h * 3600;
}

std::vector<Timestamp> Hours(std::initializer_list<int> hours) {
    std::vector<Timestamp> times;
    for (int h : hours) {
        times.push_back(Hour(h));
    }
    return times;
}

// Locations A, B; parameters H, Q; value = location * 100 + parameter * 10 + time / 3 (1-based).
ResultData Block(std::vector<Timestamp> times) {
    ResultData data({"A", "B"}, {"H", "Q"}, std::move(times));
    for (int j = 1; j <= 2; ++j) {
        for (int k = 1; k <= 2; ++k) {
            for (int t = 1; t <= data.values.Times(); ++t) {
                // For example, j=2, k=1, t=3 gives 210 + 1 = 211, while t=1 gives 210.333…. Such
                // fractions are why text round trips are compared only through FormatShortSingle.
                data.values.at(j, k, t) = static_cast<float>(j * 100 + k * 10) + static_cast<float>(t) / 3.0f;
            }
        }
    }
    return data;
}

class PiSeriesWriter : public ::testing::Test {
  protected:
    PiSeriesWriter() {
        // Lines end in CRLF. The first test's expected root element carries only xmlns, version
        // and xmlns:xsi, so neither comment (which has no value line) nor never (listed as
        // ATTRIB6, with value x) reaches the output.
        test::WriteFile(iniFile, std::string("[FLOXPIXMLHEADER]\r\nATTRIB1=xmlns\r\nATTRIB2=version\r\n") +
                                     "ATTRIB3=comment\r\nATTRIB4=xmlns:xsi\r\nATTRIB6=never\r\n" +
                                     "xmlns=" + kPiNamespace + "\r\nversion=1.2\r\nnever=x\r\n" +
                                     "xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance\r\n");
    }

    // useCompanion is a member passed to the writer, so a test can see it turned off after the
    // call when no companion could be written.
    bool Write(const ResultData& data, bool companion, int seriesType = 1) {
        useCompanion = companion;
        return WritePIXmlFile(messages, path, ReadPiRootAttributes(iniFile), data, seriesType, useCompanion,
                              selection, error);
    }

    // EXPECT rather than ASSERT lets a failed read still return the series collected, so the
    // caller's size check reports the failure.
    std::vector<clsSeries> ReadBack() {
        std::vector<clsSeries> series;
        std::string errorText;
        EXPECT_TRUE(getSeriesFromXML(messages, path, series, errorText)) << errorText;
        return series;
    }

    test::TempDir dir;
    std::string iniFile = dir.file("vldbatch.ini");
    std::string path = dir.file("out.his.xml");
    // The companion path replaces the last extension .xml of path with .bin, as the
    // folder-creation test also shows.
    std::string binPath = dir.file("out.his.bin");
    test::RecordingSink sink;
    Reporter messages{sink};
    bool useCompanion = false;
    PiExportSelection selection;
    PiError error;
};

TEST_F(PiSeriesWriter, WritesTheDocumentWithRootAttributesHeaderAndEvents) {
    ResultData data({"A"}, {"H"}, Hours({0, 1}));
    data.values.at(1, 1, 1) = 0.5f;
    data.values.at(1, 1, 2) = -999.99f;
    ASSERT_TRUE(Write(data, false)) << error.description;
    // The value 0.5 is written as ".5", with no leading zero. The missing value passes through
    // unchanged as -999.99.
    EXPECT_EQ(test::ReadFile(path),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") +
                  "<TimeSeries xmlns=\"" + kPiNamespace +
                  "\" version=\"1.2\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                  "  <series>\n"
                  "    <header>\n"
                  "      <type>instantaneous</type>\n"
                  "      <locationId>A</locationId>\n"
                  "      <parameterId>H</parameterId>\n"
                  "      <timeStep unit=\"second\" multiplier=\"3600\"/>\n"
                  "      <startDate date=\"2009-01-01\" time=\"00:00:00\"/>\n"
                  "      <endDate date=\"2009-01-01\" time=\"01:00:00\"/>\n"
                  "      <missVal>-999.99</missVal>\n"
                  "    </header>\n"
                  "    <event date=\"2009-01-01\" time=\"00:00:00\" value=\".5\"/>\n"
                  "    <event date=\"2009-01-01\" time=\"01:00:00\" value=\"-999.99\"/>\n"
                  "  </series>\n"
                  "</TimeSeries>\n");
    EXPECT_FALSE(std::filesystem::exists(binPath));
    // No ExportList was set beforehand, so the writer fills it with one key per series written.
    EXPECT_EQ(*selection.ExportList, std::vector<std::string>{"<LOC>A</LOC> <PAR> H</PAR>"});
}

TEST_F(PiSeriesWriter, SeriesReadBackAsWrittenWithAndWithoutCompanion) {
    ResultData data = Block(Hours({0, 1, 2, 3, 4}));
    data.values.at(2, 1, 3) = -999.99f;
    // A large value whose text form may round differently from the float that is held.
    data.values.at(1, 2, 2) = 1.23456789e7f;
    for (bool companion : {true, false}) {
        ASSERT_TRUE(Write(data, companion)) << error.description;
        EXPECT_TRUE(useCompanion == companion);
        // On the second pass (companion false), the .bin left by the first pass must be gone.
        EXPECT_EQ(std::filesystem::exists(binPath), companion);
        std::vector<clsSeries> series = ReadBack();
        ASSERT_EQ(series.size(), 4u);
        for (int s = 0; s < 4; ++s) {
            // Series come out location-major: s=0 is A/H, 1 is A/Q, 2 is B/H and 3 is B/Q.
            int j = s / 2 + 1, k = s % 2 + 1;
            EXPECT_EQ(series[s].sLocationID, data.locations[j - 1]);
            EXPECT_EQ(series[s].sParameterID, data.parameters[k - 1]);
            EXPECT_EQ(series[s].sngMissingValue, -999.99f);
            ASSERT_EQ(series[s].lValCounter(), 5);
            for (int t = 1; t <= 5; ++t) {
                EXPECT_EQ(series[s].dtEventDate(t), data.times[t - 1]);
                float written = data.values.at(j, k, t);
                if (companion) {
                    EXPECT_EQ(series[s].sngValues(t), written);
                } else {
                    EXPECT_EQ(FormatShortSingle(series[s].sngValues(t)), FormatShortSingle(written));
                }
            }
        }
    }
}

TEST_F(PiSeriesWriter, EveryFileWrittenIsValidPiWithNonFiniteValuesWrittenAsTheMissingValue) {
    const std::string schema = std::string(VLDBATCH_SOURCE_DIR) + "/tests/pi/pi_timeseries.xsd";
    struct Case {
        bool companion;
        std::vector<Timestamp> times;
        int seriesType;
        std::string units;
    };
    // The second case has uneven times (0, 1, 3), type code 0 and units, so the schema is checked
    // on the nonequidistant form too.
    const Case cases[] = {
        {false, Hours({0, 1, 2}), 1, ""},
        {false, Hours({0, 1, 3}), 0, "m"},
        {true, Hours({0, 1, 2}), 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "companion " << c.companion << ", " << c.times.size() << " times");
        ResultData data = Block(c.times);
        // NaN, +inf and -inf land on series 0, 1 and 2 at times 1, 2 and 3, which are the pairs
        // checked below.
        data.values.at(1, 1, 1) = std::numeric_limits<float>::quiet_NaN();
        data.values.at(1, 2, 2) = std::numeric_limits<float>::infinity();
        data.values.at(2, 1, 3) = -std::numeric_limits<float>::infinity();
        // The selection is reset because the previous write filled its ExportList, which would
        // otherwise filter this write.
        selection = {};
        selection.UnitsText = c.units;
        ASSERT_TRUE(Write(data, c.companion, c.seriesType)) << error.description;
        EXPECT_EQ(test::SchemaErrors(test::ReadFile(schema), test::ReadFile(path)), "");
        std::vector<clsSeries> series = ReadBack();
        ASSERT_EQ(series.size(), 4u);
        for (auto [s, t] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}}) {
            EXPECT_EQ(series[s].sngValues(t), -999.99f) << s << " " << t;
            EXPECT_TRUE(IsMissing(series[s].sngValues(t), series[s].sngMissingValue));
        }
        // B/Q at time 1 holds the ordinary value 220.333…, so only the non-finite entries become
        // missing.
        EXPECT_FALSE(IsMissing(series[3].sngValues(1), series[3].sngMissingValue));
    }
}

TEST_F(PiSeriesWriter, NonequidistantTimesGetNoCompanionAndTurnTheFlagOff) {
    // A stale companion from earlier must be removed when none is written.
    test::WriteFile(binPath, "stale");
    ASSERT_TRUE(Write(Block(Hours({0, 1, 3})), true)) << error.description;
    EXPECT_FALSE(useCompanion);
    EXPECT_FALSE(std::filesystem::exists(binPath));
    std::string text = test::ReadFile(path);
    EXPECT_NE(text.find("<timeStep unit=\"nonequidistant\"/>"), std::string::npos);
    std::vector<clsSeries> series = ReadBack();
    ASSERT_EQ(series.size(), 4u);
    // Series 3 is B/Q. Its third event keeps the two-hour gap, at Hour(3).
    EXPECT_EQ(series[3].dtEventDate(3), Hour(3));

    // Repeated times make no step either: a companion of them could not be read back.
    ASSERT_TRUE(Write(Block(Hours({2, 2})), true)) << error.description;
    EXPECT_FALSE(useCompanion);
    EXPECT_EQ(ReadBack()[0].lValCounter(), 2);
}

// The key for C/H matches no location, so three series are written, in the order of the list.
TEST_F(PiSeriesWriter, OnlyTheExportListIsWrittenAndItsValuesGoToTheCompanion) {
    selection.ExportList = std::vector<std::string>{PiExportKey("A", "Q"), PiExportKey("B", "H"),
                                                    PiExportKey("B", "Q"), PiExportKey("C", "H")};
    ResultData data = Block(Hours({0, 1, 2}));
    ASSERT_TRUE(Write(data, true)) << error.description;
    std::vector<float> bin = test::ReadSingles(binPath);
    // Nine values, three series of three times each, laid out series after series: bin[0] is A/Q
    // t1, bin[3] is B/H t1 and bin[8] is B/Q t3.
    ASSERT_EQ(bin.size(), 9u);
    EXPECT_EQ(bin[0], data.values.at(1, 2, 1));
    EXPECT_EQ(bin[3], data.values.at(2, 1, 1));
    EXPECT_EQ(bin[8], data.values.at(2, 2, 3));
    std::vector<clsSeries> series = ReadBack();
    ASSERT_EQ(series.size(), 3u);
    EXPECT_EQ(series[0].sLocationID + series[0].sParameterID, "AQ");
    EXPECT_EQ(series[2].sngValues(3), data.values.at(2, 2, 3));
}

TEST_F(PiSeriesWriter, UnitsTextGoesToTheFirstEntryPerLocationAndTypesFollowTheCode) {
    selection.UnitsText = "m";
    ASSERT_TRUE(Write(Block(Hours({0, 1})), false, 0)) << error.description;
    std::vector<clsSeries> series = ReadBack();
    ASSERT_EQ(series.size(), 4u);
    // Only A's two series carry the units text. B/H gets none.
    EXPECT_EQ(series[0].sUnits + "|" + series[1].sUnits + "|" + series[2].sUnits, "m|m|");
    // Type code 0 writes accumulative, and 1 writes instantaneous as in the first test.
    EXPECT_EQ(series[0].sType, "accumulative");
    ASSERT_TRUE(Write(Block(Hours({0, 1})), false, 2)) << error.description;
    // Type code 2 writes no type element at all.
    EXPECT_EQ(test::ReadFile(path).find("<type>"), std::string::npos);
}

TEST_F(PiSeriesWriter, ASingleTimeIsOneNonequidistantEventWithoutCompanion) {
    ASSERT_TRUE(Write(Block(Hours({5})), true)) << error.description;
    EXPECT_FALSE(useCompanion);
    EXPECT_FALSE(std::filesystem::exists(binPath));
    std::vector<clsSeries> series = ReadBack();
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0].sTimeStepUnit, "nonequidistant");
    ASSERT_EQ(series[0].lValCounter(), 1);
    EXPECT_EQ(series[0].dtEventDate(1), Hour(5));
    // Start and end dates both equal the one time.
    EXPECT_EQ(series[0].StartTime(), Hour(5));
    EXPECT_EQ(series[0].EndTime(), Hour(5));
}

TEST_F(PiSeriesWriter, NoTimesOrAnUnwritableFolderWriteNothingAndFail) {
    test::WriteFile(path, "previous");
    // An empty time list fails with error 5, and the existing file keeps its old contents.
    EXPECT_FALSE(Write(Block({}), false));
    EXPECT_EQ(error.number, 5);
    EXPECT_EQ(error.description, "No times to write into PI XML file " + path);
    EXPECT_EQ(test::ReadFile(path), "previous");

    path = dir.file("missing/out.xml");
    // Without a companion, a missing folder fails with error 75 and is not created.
    EXPECT_FALSE(Write(Block(Hours({0, 1})), false));
    EXPECT_EQ(error.number, 75);
    EXPECT_EQ(error.description.rfind("Path/File access error: " + path, 0), 0u) << error.description;
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST_F(PiSeriesWriter, WithTheCompanionTheFolderIsCreated) {
    path = dir.file("new/out.xml");
    // With the companion requested, the same kind of missing folder is created instead.
    ASSERT_TRUE(Write(Block(Hours({0, 1})), true)) << error.description;
    EXPECT_TRUE(std::filesystem::exists(dir.file("new/out.bin")));  // "out.xml": the two forms agree
    EXPECT_EQ(ReadBack().size(), 4u);
}

TEST_F(PiSeriesWriter, TextThatIsNotUtf8IsTakenAsLatin1) {
    // The byte 0xFC is not valid UTF-8, so it is read as Latin-1 ü and re-encoded as C3 BC. The &
    // and < must be escaped on writing and restored on reading.
    ResultData data({"Z\xfcrich & <Co>"}, {"H"}, Hours({0, 1}));
    ASSERT_TRUE(Write(data, false)) << error.description;
    std::vector<clsSeries> series = ReadBack();
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].sLocationID, "Z\xc3\xbcrich & <Co>");
}

}  // namespace
}  // namespace vld
