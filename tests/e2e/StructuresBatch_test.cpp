// Runs the structures of the demo in command-line mode: the crest batch (weir schedules against base or
// forecast boundaries), a one-job batch per controller and RTC table the editor offers, and a
// forecasting run that converts boundary, lateral, controller and trigger files from PI files and ends
// with an OpenMI run that reads the real-time-control runtime file.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/BatchDefinition.h"
#include "batch/cCase.h"
#include "casemanager/BaseCase.h"
#include "casemanager/clsFileNames.h"
#include "e2e/DemoRun.h"
#include "modelinput/AllowedParameters.h"
#include "modelinput/RRDefinitionLists.h"
#include "services/IniAccess.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"

namespace vld {
namespace {

// Formats a job number as its result folder name, for example 5 as "Job00005". 16 bytes hold any
// int value.
std::string JobFolder(int job) {
    char folder[16];
    std::snprintf(folder, sizeof folder, "Job%05d", job);
    return folder;
}

// A batch of one job on the demo: its general part and one parameter set per sub-parameter, each of one
// class.
std::string OneJobBatch(const std::vector<std::string>& subParameters, const std::string& general = "") {
    // Builds a one-job batch. The general part is fixed except for general, which is added before
    // </general>. Each sub-parameter gets its own parameter set, and the job picks class 1 in each
    // set, in the same order. Results go to results_one.
    std::string batch =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<veldoAdvancedBatch "
        "xmlns=\"http://www.vldbatch.org/flox\">\n"
        "  <general>\n    <version>2.1</version>\n    <projectDir>DEMO.lit</projectDir>\n"
        "    <caseName>Base case</caseName>\n    <caseDir>DEMO.lit/1</caseDir>\n    <mainDir>.</mainDir>\n"
        "    <netDir>.</netDir>\n    <dataPath>results_one</dataPath>\n    "
        "<storeWorkDir>true</storeWorkDir>\n"
        "    <clearWorkingDirectories>false</clearWorkingDirectories>\n" +
        general + "  </general>\n  <parameters>\n";
    std::string job;
    for (const std::string& sub : subParameters) {
        batch +=
            "    <parameter>\n      <subParameter>\n" + sub + "      </subParameter>\n    </parameter>\n";
        job += "      <parameter>\n        <classIndex>1</classIndex>\n      </parameter>\n";
    }
    return batch + "  </parameters>\n  <jobs>\n    <job>\n      <jobName>one</jobName>\n" + job +
           "    </job>\n  </jobs>\n</veldoAdvancedBatch>\n";
}

// The inner elements of one sub-parameter: object id, type and class file.
std::string Sub(const std::string& type, const std::string& id, const std::string& file) {
    return "        <veldoObjectId>" + id + "</veldoObjectId>\n        <type>" + type +
           "</type>\n        <classFile>" + file + "</classFile>\n";
}

class StructuresBatch : public ::testing::Test {
  protected:
    // A file in a job's folder under the data path, for example
    // results_structures/Job00003/inputlog.txt.
    std::string JobFile(const std::string& data, int job, const std::string& name) const {
        return demo.Path(data + "/" + JobFolder(job) + "/" + name);
    }
    // Reads a value from a job's input log as an ini file. It returns empty when the key is
    // missing.
    std::string LogValue(int job, const std::string& section, const std::string& key) const {
        return IniAccess::ReadIniValue(section, key, "", JobFile("results_structures", job, "inputlog.txt"));
    }
    // The highest level at the junction N2, upstream of the weir.
    float HighestAtJunction(int job) const {
        return test::HighestLevel(JobFile("results_structures", job, "calcpnt.his"), "N2");
    }
    std::string Diagnostics() const {
        return test::ReadFile(demo.Path("diagnostics/vldbatch_diagnostics.xml"));
    }

    test::DemoRun demo;
};

// structures.xml has four jobs. Jobs 3 and 4 carry the high crest schedule; odd and even jobs take
// different boundary series. Each job is checked on its control table, the tables logged per
// structure file, its boundary series and, finally, the levels upstream of the weir.
TEST_F(StructuresBatch, TheCrestScheduleOfTheWeirChangesTheLevelsUpstream) {
    ASSERT_EQ(demo.Run("structures.xml"), 0) << Diagnostics();

    for (int job = 1; job <= 4; ++job) {
        SCOPED_TRACE(job);
        const bool high = job > 2;
        const std::string control = test::ReadFile(JobFile("results_structures", job, "control.def"));
        EXPECT_NE(control.find(high ? "TBLE\r\n'2005/01/01;00:00:00' .5 <\r\n'2005/01/01;12:00:00' 2 <\r\n"
                                    : "TBLE\r\n'2005/01/01;00:00:00' .3 <\r\n'2005/01/03;00:00:00' .3 <\r\n"),
                  std::string::npos)
            << control;
        EXPECT_EQ(LogValue(job, "Weir S1", "CrestAtNoon"), high ? "2.0000" : "0.3000");
        EXPECT_EQ(LogValue(job, "CONTROL.#", "Tables"), "C3, C4");
        EXPECT_EQ(LogValue(job, "TRIGGER.#", "Tables"), "TR1");
        EXPECT_EQ(LogValue(job, "DECISPAR.#", "Tables"), "D1");
        EXPECT_EQ(LogValue(job, "RESERVOI.#", "Tables"), "RULE RV1, MAXF RV1, ENGD RV1");
        // Base or forecast boundaries, as series: the sea level has become a table either way.
        const std::string boundaries = test::ReadFile(JobFile("results_structures", job, "boundary.dat"));
        EXPECT_NE(
            boundaries.find(job % 2 == 1 ? "'2005/01/01;12:00:00' 35.2 <" : "'2005/01/01;12:00:00' 48 <"),
            std::string::npos)
            << boundaries;
        // The boundary file must still start with the 2D boundary line, so the conversion leaves
        // that part at the head.
        EXPECT_EQ(boundaries.find("D2LI id 'OL1'"), 0u) << "the 2D boundaries are kept";
    }
    // Each pair compares jobs with the same boundaries, so the rise comes from the crest alone.
    EXPECT_GT(HighestAtJunction(3), HighestAtJunction(1) + 0.1f) << "a high crest holds the water upstream";
    EXPECT_GT(HighestAtJunction(4), HighestAtJunction(2) + 0.1f);
    // Jobs 1 and 2 share the low crest, so a difference comes from their boundaries.
    EXPECT_NE(HighestAtJunction(1), HighestAtJunction(2)) << "the forecast boundaries";
}

// What the editor offers for the controllers and RTC tables of the demo, each set by a one-job batch.
TEST_F(StructuresBatch, EachOfferedControllerAndRtcTableTakesItsTable) {
    // Builds the list of offered parameters from the demo's base case, as the editor does.
    test::RecordingSink sink;
    Reporter messages(sink);
    const clsFileNames names("");
    const std::string project = demo.Path("DEMO.lit");
    cCase baseCase{"DEMO", project, "Base case", project + "/1"};
    BatchDefinition batch;
    const AppliedBaseCase base = ApplyBaseCase(demo.Path("vldbatch.ini"), baseCase);
    batch.CaseDir = base.CaseDir;
    batch.CaseSettings = base.CaseSettings;
    std::vector<AllowedParameter> offered;
    RRDefinitionLists rrLists;
    GetAllowedParameters(messages, names, batch, offered, rrLists);

    // Seven table types and the model file each one writes into. Any offered entry of another type
    // is skipped.
    const std::map<enmSubParType, std::string> files{
        {enmSubParType::flow_timecontroller_timetbl, "control.def"},
        {enmSubParType::flow_intervalcontrollersetpoint_timetbl, "control.def"},
        {enmSubParType::flow_controllerpidsetpoint_timetbl, "control.def"},
        {enmSubParType::rtc_par3, "decispar.rtc"},
        {enmSubParType::rtc_rule, "reservoi.rtc"},
        {enmSubParType::rtc_maxf, "reservoi.rtc"},
        {enmSubParType::rtc_engd, "reservoi.rtc"}};
    // Every table entry gets the same two-row series. It appears in the model file with "<"
    // closing each row between TBLE and tble.
    test::WriteFile(demo.Path("tables/special.prn"),
                    "'2005/01/01;00:00:00' 7.25\r\n'2005/01/02;00:00:00' 7.5\r\n");
    int tables = 0;
    for (const AllowedParameter& entry : offered) {
        const auto file = files.find(entry.Type);
        if (file == files.end()) {
            continue;
        }
        SCOPED_TRACE(entry.DisplayName + " " + std::string(SubParTypeXmlString(entry.Type)));
        ++tables;
        // Every entry starts from the case as it is.
        std::filesystem::copy_file(demo.Path("DEMO.lit/1/" + file->second),
                                   demo.Path("DEMO.lit/work/" + file->second),
                                   std::filesystem::copy_options::overwrite_existing);
        test::WriteFile(demo.Path("one.xml"),
                        OneJobBatch({Sub(std::string(SubParTypeXmlString(entry.Type)), entry.DisplayName,
                                         "../../tables/special.prn")}));
        ASSERT_EQ(demo.Run("one.xml"), 0) << Diagnostics();
        const std::string written = test::ReadFile(demo.Path("DEMO.lit/work/" + file->second));
        EXPECT_NE(written.find("TBLE\r\n'2005/01/01;00:00:00' 7.25 <\r\n'2005/01/02;00:00:00' 7.5 <\r\ntble"),
                  std::string::npos)
            << written;
    }
    // Exactly seven offered entries must match the map: one missing, or one offered twice, changes
    // the count.
    EXPECT_EQ(tables, 7);
}

TEST_F(StructuresBatch, AForecastRunConvertsTheFlowFilesAndTellsTheRtcRuntimeItsPeriod) {
    // The OpenMI part runs the suite's runner, which reads the RTC runtime file and writes its own
    // diagnostics file.
    const std::string general =
        "    <openMI>\n      <runOnlyOpenMI>false</runOnlyOpenMI>\n      "
        "<projectFile>model.opr</projectFile>\n"
        "      <taskRun>\"" VLDBATCH_SUITE_DIR
        "/openmi_runner\" --opr model.opr --rtc-runtime ../../rtc/runtime.xml --diag-file "
        "openmi.xml</taskRun>\n"
        "      <taskRunDiagnosticsFile>openmi.xml</taskRunDiagnosticsFile>\n    </openMI>\n";
    test::WriteFile(demo.Path("forecast.xml"),
                    OneJobBatch({Sub("rainfallfile", "", "../../meteo/rain_forecast.xml"),
                                 Sub("1d_flow_boundary_dat_file", "", "../../flow/boundary_forecast.xml"),
                                 Sub("1d_flow_lateral_dat_file", "", "../../flow/lateral_forecast.xml"),
                                 Sub("1d_flow_control_def_file", "", "../../flow/control_forecast.xml"),
                                 Sub("1d_flow_trigger_def_file", "", "../../flow/trigger_forecast.xml")},
                                general));
    // The project file's trigger time and the runtime file's period both start in 2000. The checks
    // below show the period rewritten to the simulated days.
    test::WriteFile(demo.Path("DEMO.lit/cmtwork/model.opr"),
                    "<opr><runproperties triggerinvoke=\"2000/01/01 00:00:00\"/></opr>\r\n");
    std::filesystem::create_directories(demo.Path("rtc"));
    test::WriteFile(demo.Path("rtc/runtime.xml"),
                    "<rtcRuntimeConfig>\r\n  <period>\r\n    <userDefined>\r\n"
                    "      <startDate date=\"2000-01-01\" time=\"00:00:00\"/>\r\n"
                    "      <endDate date=\"2000-01-02\" time=\"00:00:00\"/>\r\n"
                    "    </userDefined>\r\n  </period>\r\n</rtcRuntimeConfig>\r\n");

    // The runtime file is named relative to the start directory; the OpenMI run happens in cmtwork.
    ASSERT_EQ(demo.Run("forecast.xml", {"/rtcRuntimeConfigfile", "rtc/runtime.xml"}), 0) << Diagnostics();
    // The rewritten period is written with blanks around "=" in the time attribute.
    EXPECT_NE(test::ReadFile(demo.Path("rtc/runtime.xml"))
                  .find("<startDate date=\"2005-01-01\" time = \"00:00:00\"/>\r\n"
                        "      <endDate date=\"2005-01-03\" time = \"00:00:00\"/>"),
              std::string::npos)
        << test::ReadFile(demo.Path("rtc/runtime.xml"));
    EXPECT_TRUE(demo.HasLine("3 RTC runtime from 2005-01-01 00:00:00 to 2005-01-03 00:00:00"))
        << Diagnostics();
    EXPECT_TRUE(demo.HasLine("3 OpenMI run until 2005/01/03 00:00:00"));

    const auto job = [&](const std::string& name) { return test::ReadFile(JobFile("results_one", 1, name)); };
    EXPECT_NE(job("boundary.dat")
                  .find("FLBO id 'B1' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n"
                        "'2005/01/01;00:00:00' 14 <\r\n"),
              std::string::npos)
        << job("boundary.dat");
    EXPECT_NE(job("lateral.dat").find("FLDI id 'R2' sc 0 lt -1 dc lt 1 0 0 PDIN 1 0 pdin"), std::string::npos)
        << job("lateral.dat");
    EXPECT_NE(job("control.def")
                  .find("TBLE\r\n'2005/01/01;00:00:00' .5 <\r\n'2005/01/01;06:00:00' .5 <\r\n"
                        "'2005/01/01;12:00:00' 1.2 <"),
              std::string::npos)
        << job("control.def");
    EXPECT_NE(job("trigger.def").find("'2005/01/01;12:00:00' 0 -1 1 1.5 <"), std::string::npos)
        << job("trigger.def");
    // Before the flow files are converted, the case's boundary file is kept as boundary.dat.bak in
    // the work folder.
    EXPECT_EQ(test::ReadFile(demo.Path("DEMO.lit/work/boundary.dat.bak")),
              test::ReadFile(demo.Path("DEMO.lit/1/boundary.dat")));
}

// A PI file cut off after its header fails the job with exit 1 and a critical error line. The work
// boundary file keeps the case's text, and no backup is written.
TEST_F(StructuresBatch, AMalformedPiFileStopsTheJobAndLeavesTheModelFileAsItWas) {
    test::WriteFile(demo.Path("flow/broken.xml"), "<TimeSeries><series><header>");
    test::WriteFile(demo.Path("one.xml"),
                    OneJobBatch({Sub("1d_flow_boundary_dat_file", "", "../../flow/broken.xml")}));
    EXPECT_EQ(demo.Run("one.xml"), 1);
    EXPECT_TRUE(demo.HasLine("1 Critical error in routine modBatch.ConvertXML2FlowBoundaryDat"))
        << Diagnostics();
    EXPECT_EQ(test::ReadFile(demo.Path("DEMO.lit/work/boundary.dat")),
              test::ReadFile(demo.Path("DEMO.lit/1/boundary.dat")));
    EXPECT_FALSE(demo.Exists("DEMO.lit/work/boundary.dat.bak"));
}

}  // namespace
}  // namespace vld
