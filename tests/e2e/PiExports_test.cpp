// Runs the demo batch, whose post-processing gathers the simulator's end state and maps, and checks the
// PI files the run exports for the forecasting system: the state file, the map stack and the profile.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "e2e/DemoRun.h"
#include "pi/PiAttributeText.h"
#include "results/ResultFileObject.h"
#include "services/PiNamespace.h"
#include "support/SchemaValidation.h"

namespace vld {
namespace {

using test::DemoRun;
using test::ReadFile;

// The three exports sit under the demo's folder; Exported counts a run as having exported when any
// one of them exists.
const char* const kStateFile = "exports/states.xml";
const char* const kMapStackFile = "exports/maps/floodplain.xml";
const char* const kProfileFile = "exports/river_profile.xml";

// The file's document after checking it against the PI schema of that name.
xmlDocPtr ValidDocument(const DemoRun& demo, const std::string& relative, const std::string& schemaFile) {
    // A schema error is recorded as a non-fatal failure, so the document is still parsed and
    // returned. XML_PARSE_NONET keeps the parser off the network. The caller owns the result and
    // frees it with xmlFreeDoc. Text that is not well-formed gives nullptr, which each caller
    // stops on with ASSERT_NE.
    const std::string text = ReadFile(demo.Path(relative));
    EXPECT_EQ(test::SchemaErrors(test::PiSchema(schemaFile, kPiNamespace), text), "") << relative;
    return xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
}

// Only direct children are searched, in document order. Text and comment nodes are skipped, so a
// name's elements come back however the file is indented.
std::vector<xmlNodePtr> Children(xmlNodePtr parent, const char* name) {
    std::vector<xmlNodePtr> children;
    for (xmlNodePtr node = parent->children; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0) {
            children.push_back(node);
        }
    }
    return children;
}

std::string Text(xmlNodePtr node) {
    // xmlNodeGetContent joins the text of the node and all its descendants. It hands back a buffer
    // that is copied into the string and then freed.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = reinterpret_cast<const char*>(content);
    xmlFree(content);
    return text;
}

std::string Attribute(xmlNodePtr node, const char* name) {
    // A missing attribute gives an empty string rather than a null.
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

Timestamp DateTimeOf(xmlNodePtr node) {
    // The PI date and time attributes are parsed separately and added. A part that cannot be
    // parsed counts as 0, so the sum then differs from the result's time and the comparison fails
    // rather than the test stopping.
    return ReadPiDate(Attribute(node, "date")).value_or(0) + ReadPiTime(Attribute(node, "time")).value_or(0);
}

// The last job's results as its simulation left them in the case manager's work directory.
ResultData LastJobResults(const DemoRun& demo) {
    // The same path is given to Open as both arguments. The results are those the last job's
    // simulation left in DEMO.lit/cmtwork.
    ResultFileObject results;
    ResultData data;
    const std::string path = demo.Path("DEMO.lit/cmtwork/calcpnt.his");
    results.Open(path, path);
    EXPECT_EQ(results.GetAllData(path, data), 0);
    return data;
}

bool Exported(const DemoRun& demo) {
    return demo.Exists(kStateFile) || demo.Exists(kMapStackFile) || demo.Exists(kProfileFile);
}

int IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    const auto at = std::find(lines.begin(), lines.end(), line);
    return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
}

TEST(PiExportsEndToEnd, DemoRunExportsItsStateMapStackAndProfile) {
    DemoRun demo;
    ASSERT_EQ(demo.Run(), 0) << ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
    const ResultData results = LastJobResults(demo);
    // More than two steps are needed so that the per-step comparisons below check several times
    // and not just a start and an end.
    ASSERT_GT(results.times.size(), 2u);

    xmlDocPtr state = ValidDocument(demo, kStateFile, "pi_state.xsd");
    ASSERT_NE(state, nullptr);
    xmlNodePtr root = xmlDocGetRootElement(state);
    // The state's id is built from the last result time as "VELDO_", then its PI date text, "_",
    // and its PI time text.
    EXPECT_EQ(Text(Children(root, "stateId").at(0)),
              "VELDO_" + PiDateText(results.times.back()) + "_" + PiTimeText(results.times.back()));
    EXPECT_EQ(DateTimeOf(Children(root, "dateTime").at(0)), results.times.back());
    const std::vector<xmlNodePtr> locations = Children(root, "stateLoc");
    // The loop expects two locations in this order: endstate.rdf first, then endstate.rda.
    ASSERT_EQ(locations.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "endstate.rdf" : "endstate.rda";
        const std::string written = Text(Children(locations[i], "writeLocation").at(0));
        // equivalent compares the files themselves, so the written path may be spelled differently
        // from the expected one, but both must exist.
        EXPECT_TRUE(std::filesystem::equivalent(written, demo.Path("exports/states/" + name))) << written;
        EXPECT_EQ(ReadFile(written), ReadFile(demo.Path("DEMO.lit/cmtwork/" + name)));
        // The read location is compared as text and is never read, so it need not exist.
        EXPECT_EQ(Text(Children(locations[i], "readLocation").at(0)), demo.Path("exports/states/in/" + name));
    }
    xmlFreeDoc(state);

    xmlDocPtr maps = ValidDocument(demo, kMapStackFile, "pi_mapstacks.xsd");
    ASSERT_NE(maps, nullptr);
    const std::vector<xmlNodePtr> events =
        Children(Children(xmlDocGetRootElement(maps), "mapStack").at(0), "event");
    // The map stack has one event per result step.
    ASSERT_EQ(events.size(), results.times.size());  // the results are hourly, like the maps
    for (std::size_t k = 0; k < events.size(); ++k) {
        EXPECT_EQ(DateTimeOf(events[k]), results.times[k]);
        char name[48];
        // Map names count from 1 and are zero-padded to four digits, so step k=0 gives
        // depth0001.asc and k=9 gives depth0010.asc.
        std::snprintf(name, sizeof name, "exports/maps/depth%04d.asc", static_cast<int>(k % 10000) + 1);
        EXPECT_TRUE(demo.Exists(name)) << name;
    }
    xmlFreeDoc(maps);

    xmlDocPtr profiles = ValidDocument(demo, kProfileFile, "pi_profiles.xsd");
    ASSERT_NE(profiles, nullptr);
    const std::map<std::string, int> pointOfLabel{{"0 m", 1}, {"4000 m", 2}, {"9000 m", 5}};  // N1, N2, N5
    const std::vector<xmlNodePtr> times =
        Children(Children(xmlDocGetRootElement(profiles), "profile").at(0), "event");
    ASSERT_EQ(times.size(), results.times.size());
    for (std::size_t k = 0; k < times.size(); ++k) {
        EXPECT_EQ(DateTimeOf(times[k]), results.times[k]);
        const std::vector<xmlNodePtr> values = Children(times[k], "xdata");
        ASSERT_EQ(values.size(), 3u);
        for (xmlNodePtr value : values) {
            const int location = pointOfLabel.at(Attribute(value, "label"));
            // Steps in the results are 1-based, hence k + 1. The tolerance is relative plus a
            // small absolute part: an expected 2.5 allows about 3.5e-6, and an expected 0 allows
            // 1e-6.
            const float expected = results.values.at(location, 1, static_cast<int>(k) + 1);
            EXPECT_NEAR(std::stof(Attribute(value, "value")), expected, 1e-6f * std::fabs(expected) + 1e-6f);
        }
    }
    xmlFreeDoc(profiles);

    const std::vector<std::string> lines = demo.Lines();
    // No line may mention missing ASC files, which means the post-processing moved every map where
    // the stack looks for it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("No ASC") != l.npos; }),
              0);
    EXPECT_TRUE(demo.HasLine("4 StateFiles written succesfully."));
    EXPECT_TRUE(demo.HasLine("4 Created MapStack " + demo.Path(kMapStackFile)));
}

// Without a post-processing that gathers the maps, the map stack is still written and says so.
TEST(PiExportsEndToEnd, MapsLeftInTheWorkDirectoryAreNoted) {
    DemoRun demo;
    std::string batch = ReadFile(demo.Path("demo.xml"));
    // Only the first move activity is cut. The +12 is the length of "</activity>\n", so the erase
    // takes the whole block up to and including its closing line.
    const std::size_t move = batch.find("    <activity>\n      <action>move</action>");
    batch.erase(move, batch.find("</activity>\n", move) + 12 - move);
    test::WriteFile(demo.Path("demo.xml"), batch);
    ASSERT_EQ(demo.Run(), 0);
    EXPECT_TRUE(
        demo.HasLine("2 No ASC files detected in " + demo.Path("exports/maps/depth????.asc") +
                     "Notice that the outputfiles from VELDO should be copied/moved by a PostProcessing "
                     "activity!"));
    EXPECT_TRUE(demo.Exists(kMapStackFile));
}

// Without a rainfall event, output 1 as a statistic gives no period: no state or map stack is stamped
// with a time that is not the run's, and each says so; the profile takes its times from the results.
TEST(PiExportsEndToEnd, UnknownPeriodWritesNoStateOrMapStack) {
    DemoRun demo;
    demo.InsertIntoBatch("<outputFileFormat>pi_xml</outputFileFormat>\n    </output>",
                         "<function>max</function>\n      ");
    EXPECT_EQ(demo.Run(), 1);
    EXPECT_FALSE(demo.Exists(kStateFile));
    EXPECT_FALSE(demo.Exists(kMapStackFile));
    EXPECT_TRUE(demo.Exists(kProfileFile));
    const std::vector<std::string> lines = demo.Lines();
    // IndexOf gives -1 for a missing line. A missing line therefore breaks the ordered check
    // below, as well as a wrong order does.
    const int unknown = IndexOf(lines, "2 Could not determine state time");
    const int state = IndexOf(lines, "1 StateFiles not written succesfully.");
    const int map = IndexOf(lines, "1 CreateMapStack not run succesfully.");
    const int done = IndexOf(lines, "4 VELDO Run Completed succesfully.");
    EXPECT_TRUE(unknown >= 0 && unknown < state && state < map && map < done)
        << unknown << " " << state << " " << map << " " << done;
}

TEST(PiExportsEndToEnd, CrashedJobLeavesNoExportAndPostModeStillExports) {
    DemoRun crashed;
    crashed.SimulatorSwitches("--count-file runs.txt --on-call 2 --crash");
    EXPECT_EQ(crashed.Run(), 1);
    EXPECT_FALSE(Exported(crashed));

    DemoRun demo;
    ASSERT_EQ(demo.Run(), 0);
    for (const char* file : {kStateFile, kMapStackFile, kProfileFile}) {
        // The first run's exports are removed so that only the /post run can make the checks below
        // pass.
        std::filesystem::remove(demo.Path(file));
    }
    ASSERT_EQ(demo.Run("demo.xml", {"/post"}), 0);
    for (const char* file : {kStateFile, kMapStackFile, kProfileFile}) {
        EXPECT_TRUE(demo.Exists(file)) << file;
    }
}

}  // namespace
}  // namespace vld
