// The meteo and water-quality writers of the job input update, through the update itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "modelinput/JobUpdateFixture.h"
#include "pi/EvaporationFiles.h"
#include "pi/PiTestFiles.h"
#include "pi/RainEventConversion.h"
#include "pi/WindConversion.h"
#include "platform/LocalTime.h"

namespace vld {
namespace {

using T = enmSubParType;
using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

// A case manager that registers one meteo file per alias; the flow-only variant lacks the water-quality
// roles.
const std::string kAliases[] = {"EVENT.#", "TEMP.#", "RNFF.#", "EVAPOR.#", "WIND.#", "WQ_WIND.#", "QUELNA.#"};

// Numbers aliases from 301 in order, so {"EVENT.#", "TEMP.#"} gives the lines "301 EVENT.#" and
// "302 TEMP.#".
std::string Protocol(const std::vector<std::string>& aliases) {
    std::string protocol = "# description protocol\r\nMETEO TASK\r\n";
    for (std::size_t i = 0; i < aliases.size(); ++i) {
        protocol += std::to_string(301 + i) + " " + aliases[i] + "\r\n";
    }
    return protocol;
}

std::string Description(const std::vector<std::string>& files) {
    std::string description = "#1\r\nMETEO\r\n";
    for (const std::string& file : files) {
        description += "I " + file + " 1\r\n";
    }
    return description;
}

const std::vector<std::string> kBaseFiles = {"..\\1\\default.bui", "..\\1\\default.tmp", "..\\1\\default.rnf",
                                             "..\\1\\default.evp", "..\\1\\default.wnd", "..\\1\\default.qwt",
                                             "..\\1\\default.mwq"};

const std::string kRainTable =
    "* rain, mm\r\n1 StationA\r\n2005-01-01 00:00:00 1.5\r\n"
    "2005-01-01 01:00:00 2.5\r\n2005-01-01 02:00:00 0\r\n";

// Two stations, each with a speed and a direction series over two hourly events.
std::string WindPi() {
    const auto series = [](const std::string& location, const std::string& parameter,
                           const std::string& value) {
        return PiSeries(location, parameter,
                        PiEvent("2005-01-01", "00:00:00", value) + PiEvent("2005-01-01", "01:00:00", value));
    };
    return PiDocument(series("A", "WindSpeed", "5") + series("A", "WindDirection", "90") +
                      series("B", "WindSpeed", "3") + series("B", "WindDirection", "180"));
}

// One station over two days. Tests also use it as plain PI content for temperature, runoff and
// water-quality meteo.
std::string EvaporationPi() {
    return PiDocument(
        PiSeries("E1", "Evaporation",
                 PiEvent("2005-01-01", "00:00:00", "2.5") + PiEvent("2005-01-02", "00:00:00", "3")));
}

class MeteoWritersTest : public test::JobUpdateFixture {
  protected:
    MeteoWritersTest() {
        // A fixed clock makes the construction time in converted file headers predictable; the
        // destructor releases it.
        platform::FixClock(MakeTimestamp({2020, 1, 2, 3, 4, 5}));
        UseCaseManager(std::vector<std::string>(std::begin(kAliases), std::end(kAliases)), kBaseFiles);
    }
    ~MeteoWritersTest() override { platform::FixClock(std::nullopt); }

    void UseCaseManager(const std::vector<std::string>& aliases, const std::vector<std::string>& files) {
        // casedraw.cmt and descprot.cmt go in the temporary root, and casedesc.cmt goes in
        // cmtwork, the current directory.
        test::WriteFile(dir.file("casedraw.cmt"), "1\r\nMETEO 0 0\r\n");
        test::WriteFile(dir.file("descprot.cmt"), Protocol(aliases));
        test::WriteFile(CaseDescription(), Description(files));
    }
    std::string CaseDescription() const { return (cmtwork / "casedesc.cmt").string(); }
    std::string Current(const std::string& name) const { return (cmtwork / name).string(); }
    // Writes a class file in the temporary root and returns its full path, which becomes the class
    // value.
    std::string Class(const std::string& name, const std::string& content) {
        test::WriteFile(dir.file(name), content);
        return dir.file(name);
    }
    // The case description with file as the file of protocol line number (from 1).
    static std::string Registered(std::vector<std::string> files,
                                  const std::map<int, std::string>& replaced) {
        std::string description = "#1\r\nMETEO\r\n";
        for (const auto& [line, file] : replaced) {
            files[static_cast<std::size_t>(line - 1)] = file;
        }
        for (const std::string& file : files) {
            description += "I " + file + " 1\r\n";
        }
        return description;
    }
};

TEST_F(MeteoWritersTest, ClassFilesBecomeMeteoFilesAndRegistryEntries) {
    struct Case {
        T type;
        std::string classFile, content;
        std::map<int, std::string>
            registered;                    // protocol line -> registered file; "@" stands for the class file
        std::vector<std::string> written;  // in the current directory
    };
    const std::string bui = "* an event file as it is\r\n";
    // Files with a meteo extension are registered as they are under their full path, while PRN and
    // PI files are converted into the current directory. Wind from PI fills both the wind and
    // water-quality wind roles with ".\\"-prefixed names. A .wdc file takes the wind role itself,
    // with a .qwt of its name next to it.
    const Case cases[] = {
        {T::rainfallfile, "storm.BUI", bui, {{1, "@"}}, {}},
        {T::rainfallfile, "storm.PRN", kRainTable, {{1, "storm.bui"}}, {"storm.bui"}},
        {T::rr_temperature, "cold.xml", EvaporationPi(), {{2, "cold.tmp"}}, {"cold.tmp"}},
        {T::evapfile, "evap.prn", "'2005/01/05;00:00:00' 2.3 <\r\n", {{4, "evap_vld.evp"}}, {"evap_vld.evp"}},
        {T::evapfile, "EVAP.xml", EvaporationPi(), {{4, "evap_vld.evp"}}, {"evap_vld.evp"}},
        {T::evapfile, "myevap.evp", "* as it is\r\n", {{4, "@"}}, {}},
        {T::windfile,
         "wind.xml",
         WindPi(),
         {{5, ".\\wind_vld.wnd"}, {6, ".\\wind_vld.qwt"}},
         {"wind_vld.wnd", "wind_vld.qwt"}},
        {T::windfile, "storm.wdc", "* a wind file as it is\r\n", {{5, "@"}, {6, ".\\storm.qwt"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classFile);
        // The previous case rewrote casedesc.cmt, so each case starts from the base registry.
        UseCaseManager(std::vector<std::string>(std::begin(kAliases), std::end(kAliases)), kBaseFiles);
        batch.Parameters.clear();
        const std::string value = Class(c.classFile, c.content);
        Add(c.type, "", value);
        ASSERT_TRUE(Run()) << testing::PrintToString(sink.Prompts());
        std::map<int, std::string> registered = c.registered;
        for (auto& [line, file] : registered) {
            // "@" means the registry holds the class file's full path, which is known only after
            // Class writes it.
            file = file == "@" ? value : file;
        }
        EXPECT_EQ(test::ReadFile(CaseDescription()), Registered(kBaseFiles, registered));
        for (const std::string& name : c.written) {
            EXPECT_TRUE(std::filesystem::exists(Current(name))) << name;
            // Written files are removed so the next case's existence checks see only its own
            // output.
            std::filesystem::remove(Current(name));
        }
    }
}

TEST_F(MeteoWritersTest, ConvertedFilesHoldWhatTheConvertersWrite) {
    const std::string table = Class("storm.prn", kRainTable);
    const std::string evaporation = Class("evap.prn", "* evaporation\r\n'2005/01/05;00:00:00' 2.3 <\r\n");
    const std::string wind = Class("wind.xml", WindPi());
    Add(T::rainfallfile, "", table);
    Add(T::evapfile, "", evaporation);
    Add(T::windfile, "", wind);
    ASSERT_TRUE(Run());

    RainEventData expectedEvent;
    int skip = 0;
    // The expected outputs come from calling the converters directly on the same inputs, so the
    // test checks only that the update routes files to them.
    ASSERT_TRUE(ConvertPRN2RainEvent(messages, table, dir.file("expected.bui"), skip, ".", expectedEvent));
    EXPECT_EQ(test::ReadFile(Current("storm.bui")), test::ReadFile(dir.file("expected.bui")));
    // The job's rainEvent, passed by Run, is expected to carry the converted event's step times.
    EXPECT_EQ(rainEvent.Events.front().StepTimes, expectedEvent.Events.front().StepTimes)
        << "the job's event gives the run's period";
    EXPECT_EQ(test::ReadFile(Current("evap_vld.evp")),
              "*Name of this file: evap_vld.evp\r\n*Date and time of construction:           " +
                  DefaultDateTimeText(LocalNow()) +
                  "\r\n*Meteo data: evaporation intensity in mm/day\r\n"
                  "*Datum (year month day), verdamping (mm/dag) voor elk weerstation\r\n* evaporation\r\n"
                  " 2005          1             5            2.3\r\n\r\n")
        << "a data line with columns 1, 15, 29 and 43, the table's comment below the header";
    ASSERT_TRUE(ConvertXML2Wind(messages, wind, dir.file("expected.wnd"), dir.file("expected.qwt")));
    EXPECT_EQ(test::ReadFile(Current("wind_vld.wnd")), test::ReadFile(dir.file("expected.wnd")));
    EXPECT_EQ(test::ReadFile(Current("wind_vld.qwt")), test::ReadFile(dir.file("expected.qwt")));
}

TEST_F(MeteoWritersTest, OnlyTheJobsConvertedEventGivesThePeriod) {
    // rainEvent starts as if filled by an earlier job. A rainfall file taken as it is is expected
    // to leave no events in it, even though a PRN temperature is converted.
    rainEvent.StepSeconds = 99;  // an earlier job's event
    Add(T::rr_temperature, "", Class("cold.prn", kRainTable));
    Add(T::rainfallfile, "", Class("storm.bui", "* as it is\r\n"));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(rainEvent.Events.empty());
    EXPECT_TRUE(std::filesystem::exists(Current("cold.tmp")));
}

TEST_F(MeteoWritersTest, RunoffWithoutItsOwnRoleGoesNextToTheEventFile) {
    const std::vector<std::string> aliases = {"EVENT.#", "EVAPOR.#"};
    const std::string eventDir = dir.file("fixed");
    std::filesystem::create_directories(eventDir);
    test::WriteFile(eventDir + "/event.rnf", "earlier runoff");
    // Only EVENT and EVAPOR roles exist, so the runoff file goes into the event file's directory
    // under the event's name.
    UseCaseManager(aliases, {"..\\fixed\\event.bui", "x.evp"});
    Add(T::rr_runoff_rnf, "", Class("runoff.xml", EvaporationPi()));
    ASSERT_TRUE(Run()) << testing::PrintToString(sink.Prompts());
    EXPECT_EQ(test::ReadFile(CaseDescription()), Description({"..\\fixed\\event.bui", "x.evp"}));
    EXPECT_NE(test::ReadFile(eventDir + "/event.rnf"), "earlier runoff");
    // The earlier runoff file is kept as .bak, a prompt warns of the overwrite, and the registry
    // stays unchanged.
    EXPECT_EQ(test::ReadFile(eventDir + "/event.rnf.bak"), "earlier runoff");
    const std::vector<std::string> prompts = sink.Prompts();
    EXPECT_NE(
        std::find(prompts.begin(), prompts.end(),
                  "RNF conversion overwrites existing file in FIXED directory: " + eventDir + "/event.rnf"),
        prompts.end())
        << testing::PrintToString(prompts);

    // Neither role: the current directory.
    UseCaseManager({"EVAPOR.#"}, {"x.evp"});
    ASSERT_TRUE(Run());
    // With no event role either, the runoff file lands in the current directory under the class
    // file's name.
    EXPECT_TRUE(std::filesystem::exists(Current("runoff.rnf")));

    // Its own role: the current directory, registered.
    UseCaseManager(std::vector<std::string>(std::begin(kAliases), std::end(kAliases)), kBaseFiles);
    std::filesystem::remove(Current("runoff.rnf"));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(std::filesystem::exists(Current("runoff.rnf")));
    EXPECT_EQ(test::ReadFile(CaseDescription()), Registered(kBaseFiles, {{3, "runoff.rnf"}}));
}

TEST_F(MeteoWritersTest, WithoutCaseManagerTheFilesAreWrittenAndNothingRegistered) {
    // Without the case manager, converted files are still written, but casedesc.cmt is left as the
    // fixture wrote it.
    settings.RunFromTempDirWithoutCMT = true;
    Add(T::rr_runoff_rnf, "", Class("runoff.xml", EvaporationPi()));
    Add(T::windfile, "", Class("wind.xml", WindPi()));
    ASSERT_TRUE(Run());
    EXPECT_TRUE(std::filesystem::exists(Current("runoff.rnf")));
    EXPECT_TRUE(std::filesystem::exists(Current("wind_vld.qwt")));
    EXPECT_EQ(test::ReadFile(CaseDescription()), Description(kBaseFiles));
}

TEST_F(MeteoWritersTest, FailuresEndTheJobAndRegisterNothing) {
    struct Case {
        T type;
        std::string classFile, content, message;
        std::vector<std::string> aliases;
    };
    const std::vector<std::string> all(std::begin(kAliases), std::end(kAliases));
    const std::vector<std::string> flowOnly = {"EVENT.#", "WIND.#"};
    // The cases are: unsupported extensions, an alias missing from descprot, a PRN row without a
    // date, a PI file without wind speed, an empty PI file for water-quality meteo, and a
    // flow-only case lacking the QUELNA role.
    const Case cases[] = {
        {T::rainfallfile, "storm.txt", "rain",
         "Cannot convert @ to a rainfall event file: only files with extension "
         "bui, rks, prn or xml are taken",
         all},
        {T::rr_temperature, "cold.csv", "1",
         "Cannot convert @ to a temperature file: only files with extension "
         "tmp, prn or xml are taken",
         all},
        {T::rainfallfile,
         "storm.bui",
         "rain",
         "Internal error in calling function clsCMT.GetAlias: Alias string not found in descprot: EVENT.#",
         {"EVAPOR.#"}},
        {T::evapfile, "evap.prn", "2.3 <\r\n",
         "Error 13 (Type mismatch: no date yyyy/mm/dd at the start of the "
         "row '2.3') in procedure ConvertPRN2Evap of Module mod_Batch",
         all},
        {T::windfile, "wind.xml", PiDocument(""), "Can not find any parameter Wind Speed in the XML file @",
         all},
        {T::wq_meteofile, "meteo.xml", PiDocument(""), "Error in ConvertXML2WqFile @", all},
        {T::wq_meteofile, "meteo.xml", EvaporationPi(),
         "Internal error in calling function clsCMT.GetAlias: Alias string not found in descprot: QUELNA.#",
         flowOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classFile);
        sink.boxes.clear();
        batch.Parameters.clear();
        // Every alias gets the same placeholder file so that the unchanged registry can be
        // compared exactly.
        std::vector<std::string> files(c.aliases.size(), "base.file");
        UseCaseManager(c.aliases, files);
        const std::string value = Class(c.classFile, c.content);
        Add(c.type, "", value);
        EXPECT_FALSE(Run());
        std::string message = c.message;
        // Only the first '@' is replaced, with the class file's full path.
        if (const std::size_t at = message.find('@'); at != std::string::npos) {
            message.replace(at, 1, value);
        }
        const std::vector<std::string> prompts = sink.Prompts();
        EXPECT_NE(std::find(prompts.begin(), prompts.end(), message), prompts.end())
            << testing::PrintToString(prompts);
        EXPECT_EQ(test::ReadFile(CaseDescription()), Description(files));
    }
}

TEST_F(MeteoWritersTest, AFlowOnlyCaseTakesWindWithoutTheWaterQualityRole) {
    UseCaseManager({"EVENT.#", "WIND.#"}, {"a.bui", "a.wnd"});
    Add(T::windfile, "", Class("wind.xml", WindPi()));
    ASSERT_TRUE(Run()) << testing::PrintToString(sink.Prompts());
    // Only the wind role is registered, the water-quality wind file is skipped, and no error is
    // flagged.
    EXPECT_EQ(test::ReadFile(CaseDescription()), Description({"a.bui", ".\\wind_vld.wnd"}));
    EXPECT_FALSE(messages.ErrorReported);
}

// One boundary item B1 with one Salinity row, which tests expect a series to replace.
const std::string kBoundwq =
    "; boundaries\r\nITEM\r\nUSEFOR 'B1' 'B1'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' "
    "'Salinity'\r\n"
    "DATA 'Salinity'\r\n'2005/01/01-00:00:00' 1.5\r\n";

// The middle -999 event is expected to be dropped from written rows (see the Boundwq.dat check).
std::string SalinityPi() {
    return PiDocument(PiSeries("B1", "Salinity",
                               PiEvent("2005-01-01", "00:00:00", "30") +
                                   PiEvent("2005-01-02", "00:00:00", "-999") +
                                   PiEvent("2005-01-03", "00:00:00", "32.5")));
}

class WaterQualityWritersTest : public test::JobUpdateFixture {
  protected:
    WaterQualityWritersTest() {
        test::WriteFile(Work("Boundwq.dat"), kBoundwq);
        test::WriteFile(dir.file("casedraw.cmt"), "0\r\n");
        test::WriteFile(dir.file("descprot.cmt"), "#\r\n101 EVENT.#\r\n102 QUELNA.#\r\n");
        test::WriteFile(CaseDescription(), "#1\r\nI a.bui\r\nI a.mwq\r\n");
    }
    std::string CaseDescription() const { return (cmtwork / "casedesc.cmt").string(); }
    // A sub-parameter whose class is a series of a PI file.
    void AddSeries(T type, const std::string& id, const std::string& location, const std::string& parameter) {
        test::WriteFile(dir.file("salinity.xml"), SalinityPi());
        Add(type, id, dir.file("salinity.xml"));
        batch.Parameters.back().SubParameters.back().Classes.back().Series = {location, parameter};
    }
};

TEST_F(WaterQualityWritersTest, APiSeriesReplacesTheRowsOfItsSubstance) {
    AddSeries(T::_1dwq_boundary_concentration_timetbl, "B1", "B1", "Salinity");
    ASSERT_TRUE(Run()) << testing::PrintToString(sink.Prompts());
    EXPECT_EQ(test::ReadFile(Work("Boundwq.dat")),
              kBoundwq.substr(0, kBoundwq.find("'2005")) +
                  "'2005/01/01-00:00:00' 30\r\n'2005/01/03-00:00:00' 32.5\r\n\r\n");
    // The untouched original is kept under the _org suffix.
    EXPECT_EQ(test::ReadFile(Work("Boundwq.dat_org")), kBoundwq);
}

TEST_F(WaterQualityWritersTest, ATableWithoutTheItemsSubstanceFailsTheJob) {
    struct Case {
        std::string value, message;
    };
    test::WriteFile(dir.file("table.prn"), "'2005/01/01;00:00:00' 1 <\r\n");
    const Case cases[] = {
        {dir.file("table.prn"),
         "Item not found in file " + Work("Boundwq.dat") + " for item B1 for parameter "},
        {dir.file("missing.prn"), "File with time-table does not exist: " + dir.file("missing.prn")},
    };
    for (const Case& c : cases) {
        sink.boxes.clear();
        batch.Parameters.clear();
        Add(T::_1dwq_boundary_concentration_timetbl, "B1", c.value);
        EXPECT_FALSE(Run());
        EXPECT_EQ(sink.Prompts().back(), c.message);
        // Neither failure changes Boundwq.dat.
        EXPECT_EQ(test::ReadFile(Work("Boundwq.dat")), kBoundwq);
    }
    sink.boxes.clear();
    batch.Parameters.clear();
    AddSeries(T::_2dwq_boundary_concentration_timetbl, "B1", "B1", "Salinity");
    EXPECT_FALSE(Run());
    // The 2D writer needs 2dbndwq.dat in the work directory, which the fixture never writes.
    EXPECT_EQ(sink.Prompts().back(), "Water quality file does not exist: " + Work("2dbndwq.dat"));
}

TEST_F(WaterQualityWritersTest, WholeFilesFromPiFiles) {
    test::WriteFile(dir.file("salinity.xml"), SalinityPi());
    Add(T::_1dwq_boundary_concentration_timetbl_file, "", dir.file("salinity.xml"));
    Add(T::wq_meteofile, "", dir.file("salinity.xml"));
    ASSERT_TRUE(Run()) << testing::PrintToString(sink.Prompts());
    EXPECT_EQ(
        test::ReadFile(Work("Boundwq.dat")),
        "ITEM\r\nUSEFOR 'B1' 'B1' \r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' 'Salinity' \r\n"
        "DATA   'Salinity' \r\n'2005/01/01-00:00:00' 30\r\n'2005/01/03-00:00:00' 32.5\r\n\r\n");
    EXPECT_EQ(test::ReadFile((cmtwork / "wqmeteo.mwq").string()),
              "FUNCTIONS   'Salinity' \r\nLINEAR DATA\r\n'2005/01/01-00:00:00' 30\r\n'2005/01/03-00:00:00' "
              "32.5\r\n\r\n");
    EXPECT_EQ(test::ReadFile(CaseDescription()), "#1\r\nI a.bui\r\nI .\\wqmeteo.mwq \r\n");
}

}  // namespace
}  // namespace vld
