/*
 * Tests of CreateLongProfile, which writes a PI profiles file for a longitudinal profile output.
 * For each time of the result file, an event holds one xdata per point, labelled as set and valued
 * from that point's location. The fixture writes calcpnt.his, points result row 1 at it and checks
 * the output against pi_profiles.xsd. Failures are checked for their log lines and for leaving the
 * file untouched.
 */
#include "run/ProfileExport.h"

#include <filesystem>

#include "batch/BatchRecords.h"
#include "results/ResultFileObject.h"
#include "run/PiExportFixture.h"

namespace vld {
namespace {

using test::ReadFile;
using test::WriteFile;

// A profile along three points of a result file of water levels and discharges at three hours; each
// value is 10 x the location's position in the file + the time's.
class ProfileExport : public test::PiExportFixture {
  protected:
    ProfileExport() {
        WriteResults("calcpnt.his", {Hour(1, 0), Hour(1, 1), Hour(1, 2)});
        output.OutputFileName = "profiles/river.xml";
        output.GeoDatum = "Local";
        output.TimeZone = "1";
        Profile& profile = output.Profiles.emplace_back();
        profile.LocationId = "river";
        profile.ParameterId = "H.sim";
        profile.VeldoFile = 1;
        // Differs in case from "Water level" in the file and still matches it.
        profile.VeldoParameterID = "water LEVEL";
        profile.VeldoPoints = {{"N5", "9000 m"}, {"N1", "0 m & <up>"}, {"N2", "4000 m"}};
        sources.Maindir = dir.path().string();
        // Only row 1 has a result file; any other row gives an empty name, which the "missing
        // file" case below relies on.
        sources.ResultFile = [this](int row) { return row == 1 ? dir.file("calcpnt.his") : std::string(); };
    }

    void WriteResults(const std::string& name, std::vector<Timestamp> times) {
        ResultData data({"N1", "N2", "N5"}, {"Water level", "Discharge"}, std::move(times));
        for (int l = 1; l <= 3; ++l) {
            for (int t = 1; t <= data.values.Times(); ++t) {
                // N5, third in the file, holds 10 * 3 + 1 + 0.5 = 31.5 at the first time.
                // Discharge is -1 throughout and appears in no xdata.
                data.values.at(l, 1, t) = static_cast<float>(10 * l + t) + 0.5f;
                data.values.at(l, 2, t) = -1;
            }
        }
        ResultFileObject results;
        ASSERT_EQ(results.PutData(dir.file(name), data, {"profile test", "", ""}), 0);
    }
    std::string Path() const { return dir.file("profiles/river.xml"); }

    LongitudinalProfileOutput output;
    ProfileSources sources;
};

// The points are listed in another order than the file's: each still gets its own values.
TEST_F(ProfileExport, PointsGetTheirOwnValuesUnderTheirLabels) {
    ASSERT_TRUE(CreateLongProfile(ctx.Messages, output, 1, sources));
    const std::string text = Valid("profiles/river.xml", "pi_profiles.xsd");
    EXPECT_NE(text.find("pi-schemas/pi_profiles.xsd\" version=\"1.2\""), std::string::npos);
    // Hourly times give a 3600-second step, and the start and end dates come from the first and
    // last times. The first event lists the points in profile order: N5 31.5, N1 11.5, N2 21.5,
    // with the label's & and angle brackets escaped.
    EXPECT_NE(text.find("  <geoDatum>Local</geoDatum>\n  <timeZone>1</timeZone>\n  <profile>\n"
                        "    <locationId>river</locationId>\n    <parameterId>H.sim</parameterId>\n"
                        "    <timeStep multiplier=\"3600\" unit=\"second\" />\n"
                        "    <startDate date=\"2005-01-01\" time=\"00:00:00\" />\n"
                        "    <endDate date=\"2005-01-01\" time=\"02:00:00\" />\n"
                        "    <event date=\"2005-01-01\" time=\"00:00:00\" >\n"
                        "      <xdata label=\"9000 m\" value=\"31.5\"/>\n"
                        "      <xdata label=\"0 m &amp; &lt;up&gt;\" value=\"11.5\"/>\n"
                        "      <xdata label=\"4000 m\" value=\"21.5\"/>\n    </event>\n"),
              std::string::npos)
        << text;
    // Three points at three times.
    EXPECT_EQ(LinesWith(text, "<xdata").size(), 9u);
    // N5 at the third time: 30 + 3 + 0.5 = 33.5.
    EXPECT_EQ(LinesWith(text, "label=\"9000 m\"").back(), "      <xdata label=\"9000 m\" value=\"33.5\"/>");
    EXPECT_TRUE(text.ends_with("    </event>\n  </profile>\n</Profiles>\n"));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ProfileExport, OneTimeIsNonequidistant) {
    // One time leaves no step to derive.
    WriteResults("calcpnt.his", {Hour(2, 0)});
    ASSERT_TRUE(CreateLongProfile(ctx.Messages, output, 1, sources));
    const std::string text = Valid("profiles/river.xml", "pi_profiles.xsd");
    EXPECT_EQ(LinesWith(text, "<timeStep"),
              std::vector<std::string>{"    <timeStep unit=\"nonequidistant\" />"});
    EXPECT_EQ(LinesWith(text, "<event").size(), 1u);
}

// Each failure reports why and leaves the file of an earlier run as it was.
TEST_F(ProfileExport, FailuresReportAndWriteNothing) {
    std::filesystem::create_directories(dir.path() / "profiles");
    WriteFile(Path(), "earlier");
    const std::string his = dir.file("calcpnt.his");
    const std::string collect =
        "1 Error in procedure mod_Batch.CollectProfileOutput for long.profile location river";
    struct Row {
        std::string name;
        std::function<void(LongitudinalProfileOutput&)> change;
        std::vector<std::string> lines;
    };
    // A single unknown point fails the whole profile, and a failing second profile stops the file
    // even though the first would succeed. Rows without points or profiles log a level 2 error
    // naming output 3, the number passed to the call, without the collect line.
    const std::vector<Row> rows = {
        {"missing file",
         [](auto& o) { o.Profiles[0].VeldoFile = 2; },
         {"1 Fatal error in CreateLongProfile, Filename not found: ", collect}},
        {"missing parameter",
         [](auto& o) { o.Profiles[0].VeldoParameterID = "Velocity"; },
         {"1 Fatal error in CreateLongProfile, parameter ID 'Velocity' found in file: " + his, collect}},
        {"missing location",
         [](auto& o) {
             o.Profiles[0].VeldoPoints.push_back({"N9", "x"});
         },
         {"1 Fatal error in CreateLongProfile, not all defined locations found in file: " + his, collect}},
        {"no location at all",
         [](auto& o) {
             o.Profiles[0].VeldoPoints = {{"N8", "x"}, {"N9", "y"}};
         },
         {"1 Fatal error in CreateLongProfile, not all defined locations found in file: " + his, collect}},
        {"second profile fails",
         [](auto& o) {
             o.Profiles.push_back(o.Profiles[0]);
             o.Profiles[1].VeldoFile = 2;
         },
         {"1 Fatal error in CreateLongProfile, Filename not found: ", collect}},
        {"no profiles",
         [](auto& o) { o.Profiles.clear(); },
         {"2 Error in CreateLongProfile: Number of profiles is zero in profileOutput 3"}},
        {"no points",
         [](auto& o) { o.Profiles[0].VeldoPoints.clear(); },
         {"2 Error in CreateLongProfile: Number of points is zero for long.profile location river in "
          "profileOutput 3"}},
    };
    for (const Row& row : rows) {
        // Each row changes its own copy, so the changes do not add up.
        LongitudinalProfileOutput changed = output;
        row.change(changed);
        // Only the lines after this count are compared, so each row is checked against its own
        // messages.
        const std::size_t before = Lines().size();
        EXPECT_FALSE(CreateLongProfile(ctx.Messages, changed, 3, sources)) << row.name;
        const std::vector<std::string> lines = Lines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), row.lines)
            << row.name;
        EXPECT_EQ(ReadFile(Path()), "earlier") << row.name;
    }
}

TEST_F(ProfileExport, TruncatedResultFileFails) {
    const std::string his = dir.file("calcpnt.his");
    // Cuts three bytes off the end so the last values cannot be read. The profiles folder was
    // never made, and no file may appear.
    std::filesystem::resize_file(his, std::filesystem::file_size(his) - 3);
    EXPECT_FALSE(CreateLongProfile(ctx.Messages, output, 1, sources));
    EXPECT_EQ(Lines().front(),
              "1 Fatal error in CreateLongProfile, could not read required data from file: " + his);
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

}  // namespace
}  // namespace vld
