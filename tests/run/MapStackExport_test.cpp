/*
 * Tests CreateMapStack, which writes a PI map-stack XML file describing the ASCII maps of a run,
 * and MapOutputInterval, which finds the time between maps for the stack's module. The fixture
 * writes the case's settings.dat and fills the sources with the settings file, the water-quality
 * input file, the work directory and the start and end times. The tests check the XML text and its
 * events, the interval per module, time zones and verbatim steps. They also check that each
 * refused stack leaves an earlier file untouched.
 */
#include "run/MapStackExport.h"

#include <filesystem>
#include <optional>

#include "batch/BatchRecords.h"
#include "run/PiExportFixture.h"

namespace vld {
namespace {

using test::ReadFile;
using test::WriteFile;

// A 2D flow stack of hourly maps over six hours, from a case with a 600 s step and maps every 6 steps.
class MapStackExport : public test::PiExportFixture {
  protected:
    MapStackExport() {
        // A 600 s step with maps every 6 steps gives the 3600 s multiplier expected in the stack.
        Settings("[Timesteps]\nVeldoSeconds=600\n[Overland Flow]\nAsciiOutput=-1\nMAPOutputTimesteps=6\n");
        sources = {dir.file("case/settings.dat"), dir.file("case/2dqlna1.inp"), dir.path().string(),
                   Hour(1, 0), Hour(1, 6)};
        stack.MapStackActive = true;
        stack.FileName = "maps/stack.xml";
        // The ampersand checks XML escaping; the text must come out as &amp;.
        stack.GeoDatum = "Local & grid";
        stack.LocationId = "floodplain";
        stack.ParameterId = "depth";
        // The question marks stand for a map number, so the stack has one event per interval from
        // start to end.
        stack.FileMask = "depth????.asc";
    }

    void Settings(const std::string& text) {
        std::filesystem::create_directories(dir.path() / "case");
        WriteFile(dir.file("case/settings.dat"), text);
    }
    std::string Path() const { return dir.file("maps/stack.xml"); }
    bool Written() const { return std::filesystem::exists(Path()); }

    MapStackSources sources;
    MapStack stack;
};

TEST_F(MapStackExport, NumberedMapsGiveHourlyEventsFromStartToEnd) {
    std::filesystem::create_directories(dir.path() / "maps");
    WriteFile(dir.file("maps/depth0001.asc"), "ncols 1\n");
    ASSERT_TRUE(CreateMapStack(ctx.Messages, stack, sources));
    const std::string text = Valid("maps/stack.xml", "pi_mapstacks.xsd");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MapStacks xsi:schemaLocation=\"", 0),
              0u);
    EXPECT_NE(text.find("pi-schemas/pi_mapstacks.xsd\" version=\"1.2\""), std::string::npos);
    EXPECT_NE(text.find("\n  <geoDatum>Local &amp; grid</geoDatum>\n  <mapStack>\n"), std::string::npos);
    // No time zone is set, so neither a timeZone attribute nor a timeZone element is written.
    EXPECT_EQ(text.find("timeZone"), std::string::npos);
    EXPECT_NE(text.find("\n  <timeStep multiplier=\"3600\" unit=\"second\" />\n"
                        "  <startDate date=\"2005-01-01\" time=\"00:00:00\" />\n"
                        "  <endDate date=\"2005-01-01\" time=\"06:00:00\" />\n"
                        "  <file>\n    <ascii file=\"depth????.asc\"/>\n  </file>\n"),
              std::string::npos)
        << text;
    const std::vector<std::string> events = LinesWith(text, "<event ");
    // Hours 0 to 6 at a 3600 s step, both ends included, give 7 events.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events.front(), "  <event date=\"2005-01-01\" time=\"00:00:00\" />");
    EXPECT_EQ(events[1], "  <event date=\"2005-01-01\" time=\"01:00:00\" />");
    EXPECT_EQ(events.back(), "  <event date=\"2005-01-01\" time=\"06:00:00\" />");
    EXPECT_EQ(Lines(), std::vector<std::string>{"4 Created MapStack " + Path()});
}

TEST_F(MapStackExport, MaskWithoutNumbersGivesTheEndTimeAndMissingMapsAreNoted) {
    // A mask without question marks names one map, so start date and single event are both the end
    // time.
    stack.FileMask = "depth.asc";
    ASSERT_TRUE(CreateMapStack(ctx.Messages, stack, sources));
    const std::string text = Valid("maps/stack.xml", "pi_mapstacks.xsd");
    EXPECT_NE(text.find("<startDate date=\"2005-01-01\" time=\"06:00:00\" />"), std::string::npos);
    EXPECT_EQ(LinesWith(text, "<event "),
              std::vector<std::string>{"  <event date=\"2005-01-01\" time=\"06:00:00\" />"});
    // No map matching the mask exists, so a warning is logged before the file is still created.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "2 No ASC files detected in " + dir.file("maps/depth.asc") +
                      "Notice that the outputfiles from VELDO should be copied/moved by a PostProcessing "
                      "activity!",
                  "4 Created MapStack " + Path()}));
}

// The interval of each module, from the case's settings (and the water-quality input file).
TEST_F(MapStackExport, IntervalPerModule) {
    // The step 00003000, read as DDHHMMSS, is 30 minutes, that is 1800 s.
    const std::string waq = "; input of the 2D water quality\n1 DDHHMMSS\n2\n3\n4\n5\n00003000 ; step\n";
    struct Row {
        std::int32_t module;
        std::string settings;
        std::optional<std::int64_t> interval;
    };
    // Row 2: 1 day, 1 hour, 1 minute and 1.4 s count as 90061 s, times 2 steps. AsciiOutput=0
    // gives no interval and a warning, while -1 in the fixture counts as on. Water quality
    // multiplies MapOutputInterval by the 1800 s step. An empty settings file and module 7 both
    // give 0.
    const Row rows[] = {
        {0, "[Timesteps]\nVeldoSeconds=600\n[Overland Flow]\nAsciiOutput=1\nMAPOutputTimesteps=6\n", 3600},
        {0,
         "[Timesteps]\nVeldoDays=1\nVeldoHours=1\nVeldoMinutes=1\nVeldoSeconds=1.4\n[Overland Flow]\n"
         "AsciiOutput=1\nMAPOutputTimesteps=2\n",
         2 * 90061},
        {0, "[Timesteps]\nVeldoSeconds=600\n[Overland Flow]\nAsciiOutput=0\nMAPOutputTimesteps=6\n",
         std::nullopt},
        {1, "[2D Water Quality]\nMapOutputInterval=4\n", 4 * 1800},
        {1, "", 0},
        {7, "[Timesteps]\nVeldoSeconds=600\n[Overland Flow]\nAsciiOutput=1\nMAPOutputTimesteps=6\n", 0},
    };
    WriteFile(dir.file("case/2dqlna1.inp"), waq);
    for (const Row& row : rows) {
        Settings(row.settings);
        stack.Module = row.module;
        EXPECT_EQ(MapOutputInterval(ctx.Messages, stack, sources), row.interval) << row.settings;
    }
    // Of all the rows, only the one with AsciiOutput=0 logs.
    EXPECT_EQ(Lines(),
              std::vector<std::string>{
                  "2 No ASCII output for the 2D Flow module available. Export of MapStack cancelled."});
}

TEST_F(MapStackExport, TimeZoneOfTheStepAndAVerbatimStep) {
    struct Row {
        std::string timeZone, timeStep, expected;
    };
    // A numeric time zone becomes a GMT+n or GMT-n attribute, and an empty one leaves it out. A
    // verbatim TimeStep replaces both the multiplier and the unit and gets no time zone attribute.
    const Row rows[] = {
        {"1", "", "<timeStep multiplier=\"3600\" unit=\"second\" timeZone=\"GMT+1\" />"},
        {"-3", "", "<timeStep multiplier=\"3600\" unit=\"second\" timeZone=\"GMT-3\" />"},
        {"", "", "<timeStep multiplier=\"3600\" unit=\"second\" />"},
        {"1", "unit=\"hour\" multiplier='1'", "<timeStep unit=\"hour\" multiplier='1' />"},
    };
    for (const Row& row : rows) {
        stack.TimeZone = row.timeZone;
        stack.TimeStep = row.timeStep;
        ASSERT_TRUE(CreateMapStack(ctx.Messages, stack, sources));
        const std::string text = Valid("maps/stack.xml", "pi_mapstacks.xsd");
        EXPECT_EQ(LinesWith(text, "<timeStep"), std::vector<std::string>{"  " + row.expected});
        // A separate timeZone element is written exactly when a time zone is given, even with a
        // verbatim step.
        EXPECT_EQ(LinesWith(text, "<timeZone>").size(), row.timeZone.empty() ? 0u : 1u);
    }
}

// Each refusal leaves the file of an earlier run as it was.
TEST_F(MapStackExport, RefusedStacksWriteNothing) {
    std::filesystem::create_directories(dir.path() / "maps");
    WriteFile(Path(), "earlier");
    struct Row {
        std::string name;
        std::function<void(MapStack&)> change;
        std::string line;
    };
    // Refused in turn: a step that is not name="value" text, a step that would close the tag,
    // module 7 with a numbered mask (no interval), water quality with no input file in this test,
    // and a file name that is an existing folder.
    const std::vector<Row> rows = {
        {"step not attribute text", [](MapStack& s) { s.TimeStep = "hourly"; },
         "2 The TimeStep 'hourly' of the map stack is no attribute text (name=\"value\" pairs). Export of "
         "MapStack cancelled."},
        {"step breaking the tag", [](MapStack& s) { s.TimeStep = "unit=\"hour\"/><x a=\"1\""; }, ""},
        {"other module", [](MapStack& s) { s.Module = 7; },
         "2 No map output interval for module 7. Export of MapStack cancelled."},
        {"water quality without input", [](MapStack& s) { s.Module = 1; },
         "2 No map output interval for module 2dwaq. Export of MapStack cancelled."},
        {"folder in the way", [&](MapStack& s) { s.FileName = "maps"; }, ""},
    };
    for (const Row& row : rows) {
        // Each row changes one field of a copy, so the rows do not affect one another.
        MapStack changed = stack;
        row.change(changed);
        EXPECT_FALSE(CreateMapStack(ctx.Messages, changed, sources)) << row.name;
        if (!row.line.empty()) {
            EXPECT_EQ(Lines().back(), row.line) << row.name;
        }
        EXPECT_EQ(ReadFile(Path()), "earlier") << row.name;
    }
    // The folder row fails on writing, which is logged as error 75 at level 3.
    EXPECT_EQ(Lines().back().rfind("3 Error 75 (Path/File access error: ", 0), 0u) << Lines().back();

    // An inactive stack counts as done and writes nothing, even for a module without an interval.
    stack.MapStackActive = false;
    stack.Module = 7;
    EXPECT_TRUE(CreateMapStack(ctx.Messages, stack, sources));
    EXPECT_EQ(ReadFile(Path()), "earlier");
}

// A stack of the end time only needs no interval.
TEST_F(MapStackExport, EndTimeOnlyStackOfAnotherModuleIsNonequidistant) {
    // Module 7 has no interval, but an end-time-only mask needs none and is written as
    // nonequidistant.
    stack.Module = 7;
    stack.FileMask = "depth.asc";
    ASSERT_TRUE(CreateMapStack(ctx.Messages, stack, sources));
    EXPECT_EQ(LinesWith(Valid("maps/stack.xml", "pi_mapstacks.xsd"), "<timeStep"),
              std::vector<std::string>{"  <timeStep unit=\"nonequidistant\" />"});
}

}  // namespace
}  // namespace vld
