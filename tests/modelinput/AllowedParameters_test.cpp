/*
 * Tests GetAllowedParameters and its helpers, which fill a list of AllowedParameter pairs (an id
 * or label with a sub-parameter type) from a case's model input files. Each test writes its files
 * into a temporary folder, calls the functions and compares the whole list, so both the entries
 * and their order are fixed. The first test reads the demo example's case after ApplyBaseCase; the
 * others use small hand-written files. Messages go to a RecordingSink, and most tests also require
 * that no message box was shown.
 */
#include "modelinput/AllowedParameters.h"

#include <gtest/gtest.h>

#include "batch/BatchDefinition.h"
#include "batch/cCase.h"
#include "casemanager/BaseCase.h"
#include "casemanager/clsFileNames.h"
#include "modelinput/ControllerLists.h"
#include "modelinput/FlowInputLists.h"
#include "modelinput/OvlInputLists.h"
#include "modelinput/RRDefinitionLists.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

using T = enmSubParType;

// Each test gets its own sink, temporary folder, reporter, file names object, empty list and
// RRDefinitionLists.
class AllowedParametersTest : public ::testing::Test {
  protected:
    // Returns the full path of the written file, so a test can hand it straight to the function
    // under test.
    std::string File(const std::string& name, const std::string& content) {
        test::WriteFile(dir.file(name), content);
        return dir.file(name);
    }

    test::RecordingSink sink;
    test::TempDir dir;
    // Members are built in declaration order, so sink must stay declared above the Reporter that
    // is bound to it.
    Reporter messages{sink};
    clsFileNames names{""};
    std::vector<AllowedParameter> list;
    RRDefinitionLists rrLists;
};

TEST_F(AllowedParametersTest, DemoCaseListsItsRainfallRunoffFlow2DAndWaterQualityInputs) {
    // The demo project is read from the source tree, so this test depends on the examples shipped
    // with the sources.
    const std::string project = VLDBATCH_SOURCE_DIR "/examples/demo/DEMO.lit";
    const std::string iniFile = File("vldbatch.ini", "[General]\r\nSettingsDatFile=settings.dat\r\n");
    cCase baseCase{"DEMO", project, "Base case", project + "/1"};
    // Only the case folder and the case settings of the applied base case are copied into the
    // batch below.
    const AppliedBaseCase base = ApplyBaseCase(iniFile, baseCase);
    BatchDefinition batch;
    batch.CaseDir = base.CaseDir;
    batch.CaseSettings = base.CaseSettings;
    // The list starts with an entry that the expected result lacks, which shows that
    // GetAllowedParameters replaces the list rather than appending to it.
    list = {{"left over", T::rrrestart}};

    GetAllowedParameters(messages, names, batch, list, rrLists);
    // One id can appear under several types: RV1 is listed as rule, maxf and engd, and B1 and B3
    // appear both as flow boundaries and as 1D water-quality boundaries.
    EXPECT_EQ(list, (std::vector<AllowedParameter>{
                        {"Rainfall File", T::rainfallfile},
                        {"Evaporation file", T::evapfile},
                        {"RR - restart file", T::rrrestart},
                        {"U1 'Alfa definition'", T::rr_up_alfadef},
                        {"U2 'Alfa definition'", T::rr_up_alfadef},
                        {"U1 'Ernst definition'", T::rr_up_ernstdef},
                        {"U2 'Ernst definition'", T::rr_up_ernstdef},
                        {"U1 'Seepage definition'", T::rr_up_seepdef},
                        {"U2 'Seepage definition'", T::rr_up_seepdef},
                        {"U1 'Storage definition'", T::rr_up_stordef},
                        {"U2 'Storage definition'", T::rr_up_stordef},
                        {"U1 'Infiltration cap. def.'", T::rr_up_infdef},
                        {"U2 'Infiltration cap. def.'", T::rr_up_infdef},
                        {"U1 'Init. gw.tbl. def.'", T::rr_up_initdef},
                        {"U2 'Init. gw.tbl. def.'", T::rr_up_initdef},
                        {"Sugar factory 'Industry demand table'", T::rr_indusdemandtable},
                        {"Sugar factory 'Industry discharge table'", T::rr_indusdischargetable},
                        {"Sea side ''", T::rr_boundarytable},
                        {"Canal side ''", T::rr_boundarytable},
                        {"CF/SF - restart file", T::flowrestart},
                        {"Flow Wind file", T::windfile},
                        {"B1", T::flow_qt_boundary},
                        {"B2", T::flow_hc_boundary},
                        {"B3", T::flow_qtref_boundary},
                        {"N3", T::flow_latndc},
                        {"L1", T::flow_latbrt},
                        {"L2", T::flow_latbrref},
                        {"R2", T::flow_latdic},
                        {"S1", T::flow_timecontroller_timetbl},
                        {"S3", T::flow_intervalcontrollersetpoint_timetbl},
                        {"S4", T::flow_controllerpidsetpoint_timetbl},
                        {"D1", T::rtc_par3},
                        {"RV1", T::rtc_rule},
                        {"RV1", T::rtc_maxf},
                        {"RV1", T::rtc_engd},
                        {"2DFLOW - restart file", T::ovl_restart},
                        {"OB1", T::ovlboundnode_hc},
                        {"OL1", T::ovlboundline_qt},
                        {"OI1", T::ovlinitpoint},
                        {"OI2", T::ovlinitpoint},
                        {"1DWAQ - restart file", T::_1dwq_restart},
                        {"B1", T::_1dwq_boundary_concentration_timetbl},
                        {"B3", T::_1dwq_boundary_concentration_timetbl},
                        {"Rain", T::_1dwq_fraction_concentration_timetbl},
                    }));
    EXPECT_TRUE(sink.boxes.empty());
}

// With no modules switched on and an empty case folder, only the rainfall file entry is produced.
TEST_F(AllowedParametersTest, ModulesChooseTheGroups) {
    BatchDefinition batch;
    batch.CaseDir = dir.path().string();
    GetAllowedParameters(messages, names, batch, list, rrLists);
    EXPECT_EQ(list, (std::vector<AllowedParameter>{{"Rainfall File", T::rainfallfile}}));

    // Builds one water-quality item: ITEM, USEFOR with the id twice, an optional table line, then
    // CONCENTRATION for substance S.
    const auto item = [](const std::string& id, const std::string& table) {
        return "ITEM\r\nUSEFOR '" + id + "' '" + id + "'\r\n" + table + "CONCENTRATION\r\nUSEFOR 'S'\r\n";
    };
    // W0 has no ABSOLUTE TIME line and is missing from the result, while W2 and W1 keep their file
    // order rather than being sorted.
    File("Boundwq.dat", item("W2", "ABSOLUTE TIME\r\n") + item("W0", "") + item("W1", "ABSOLUTE TIME\r\n"));
    File("Boundwq.typ", item("F1", "ABSOLUTE TIME\r\n"));
    File("2dbndwq.dat", item("V1", "ABSOLUTE TIME\r\n"));
    // G1 is defined twice but listed once in the result.
    File("2dbndwq.typ", item("G1", "ABSOLUTE TIME\r\n") + item("G1", "ABSOLUTE TIME\r\n"));
    // Setting these four module flags adds the restart, evaporation, wind and water-quality
    // groups, each in a fixed place in the list.
    batch.CaseSettings.Modules.ThreeB = true;
    batch.CaseSettings.Modules.Sewer = true;
    batch.CaseSettings.Modules.Quelna = true;
    batch.CaseSettings.Modules.TwoDWaq = true;
    GetAllowedParameters(messages, names, batch, list, rrLists);
    EXPECT_EQ(list, (std::vector<AllowedParameter>{
                        {"Rainfall File", T::rainfallfile},
                        {"Evaporation file", T::evapfile},
                        {"RR - restart file", T::rrrestart},
                        {"CF/SF - restart file", T::flowrestart},
                        {"Flow Wind file", T::windfile},
                        {"1DWAQ - restart file", T::_1dwq_restart},
                        {"W2", T::_1dwq_boundary_concentration_timetbl},
                        {"W1", T::_1dwq_boundary_concentration_timetbl},
                        {"F1", T::_1dwq_fraction_concentration_timetbl},
                        {"2DWAQ - restart file", T::_2dwq_restart},
                        {"V1", T::_2dwq_boundary_concentration_timetbl},
                        {"G1", T::_2dwq_fraction_concentration_timetbl},
                    }));
}

TEST_F(AllowedParametersTest, OnlyRecognisedKindsInNetworkOrder) {
    // B9 has no boundary.dat entry and B3's "dt 2" kind is not offered; B1, listed twice, appears
    // once; B2 comes before B1, as in the network.
    const std::string network =
        File("network.cn",
             "FLBO id 'B2' flbo\r\nFLBO id 'B1' flbo\r\nFLBO id 'B9' flbo\r\nFLBO id 'B1' flbo\r\nFLBO id "
             "'B3' flbo\r\n"
             "FLDI id 'D1' ci 'R2' fldi\r\nFLBR id 'L1' ci 'R1' flbr\r\nFLDI id 'D2' ci 'R2' fldi\r\n"
             "FLNO id 'N1' flno\r\nD2LI id 'LN' d2li\r\nD2PT id 'P2' d2pt\r\nD2PT id 'P1' d2pt\r\n"
             "D2IN id 'I2' d2in\r\nD2IN id 'I1' d2in\r\n");
    const std::string boundaries =
        File("boundary.dat",
             "FLBO id 'B1' ty 0 h_ wt 11 'T' flbo\r\nFLBO id 'B2' ty 1 q_ dw 0 1 0 flbo\r\n"
             "FLBO id 'B3' ty 1 q_ dt 2 0 0 flbo\r\nD2PT id 'P1' ty 0 h_ wt 11 'T' d2pt\r\n"
             "D2PT id 'P2' ty 1 q_ dw 0 1 0 d2pt\r\nD2LI id 'LN' ty 0 h_ wt 1 0 0 d2li\r\n");
    // R1 is not offered, and no network FLDI entity carries ci 'R1'; R2 is named by two FLDI
    // entities but is listed once.
    const std::string laterals =
        File("lateral.dat",
             "FLDI id 'R2' ci 'R2' dc lt 1 0 0 fldi\r\nFLBR id 'L1' dc lt 11 'T' flbr\r\n"
             "FLNO id 'N1' dc lt 0 1 0 flno\r\nFLDI id 'R1' ci 'R1' dc lt 0 1 0 fldi\r\n");

    GetFlowBoundaries(messages, network, boundaries, list);
    GetFlowLaterals(messages, network, laterals, list);
    GetOVLBoundaries(messages, network, boundaries, list);
    GetOVLInitPoints(messages, network, list);
    // P1's "wt 11" reference kind is not offered for a 2D point; the initial points I2 and I1 keep
    // their network order.
    EXPECT_EQ(list, (std::vector<AllowedParameter>{
                        {"B2", T::flow_qc_boundary},
                        {"B1", T::flow_htref_boundary},
                        {"N1", T::flow_latndc},
                        {"L1", T::flow_latbrref},
                        {"R2", T::flow_latdit},
                        {"P2", T::ovlboundnode_qc},
                        {"LN", T::ovlboundline_ht},
                        {"I2", T::ovlinitpoint},
                        {"I1", T::ovlinitpoint},
                    }));

    list.clear();
    // A missing network file leaves the list empty without a message box.
    GetFlowBoundaries(messages, dir.file("none.cn"), boundaries, list);
    GetOVLInitPoints(messages, dir.file("none.cn"), list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(sink.boxes.empty());
}

// The editor offers structures, as the controller writer takes them: per handled controller in
// control.def order, the structures of struct.dat that name it first and that the network holds.
TEST_F(AllowedParametersTest, ControllersAreOfferedByTheirStructuresAndRtcTablesByKeyword) {
    // C9 has no structure and CP has no table; neither yields an entry in the result.
    const std::string control = File("control.def",
                                     "CNTL id 'C2' ct 2 cntl\nCNTL id 'C1' ct 0 PDIN 0 0 '' pdin\nTBLE\n"
                                     "'2005/01/01;00:00:00' 1 <\ntble cntl\nCNTL id 'CP' ct 1 cntl\n"
                                     "CNTL id 'C3' ct 3 cntl\nCNTL id 'C9' ct 0 cntl\n");
    // S5 names C3 only in second place, and SX is absent from network.st, so neither is offered.
    const std::string structures =
        File("struct.dat",
             "STRU id 'S1' cj 'C1' '-1' stru\nSTRU id 'S2' cj 'CP' stru\nSTRU id 'S3' cj 'C2' stru\n"
             "STRU id 'S4' cj 'C1' stru\nSTRU id 'S5' cj '-1' 'C3' stru\nSTRU id 'SX' cj 'C2' stru\n");
    const std::string network = File("network.st",
                                     "STRU id 'S1' stru\nSTRU id 'S2' stru\nSTRU id 'S3' stru\n"
                                     "STRU id 'S4' stru\nSTRU id 'S5' stru\n");
    const std::string decispar = File("decispar.rtc", "PAR3 id 'P2' par3\nPAR3 id 'P1' par3\n");
    const std::string reservoir =
        File("reservoi.rtc",
             "ENGD id 'E1' engd\nRULE id 'R1' PDIN 0 0 '' pdin\nTBLE\n1 2 <\ntble rule\n"
             "MAXF id 'M1' maxf\nRULE id 'R1' rule\nRULE id 'R2' rule\n");
    GetFlowControllers(messages, control, structures, network, list);
    GetRTCTables(messages, decispar, reservoir, list);
    // S3 (controller C2) comes first because C2 is first in control.def. RTC tables are grouped by
    // keyword (RULE, MAXF, ENGD), each group in file order, and the second R1 is dropped.
    EXPECT_EQ(list, (std::vector<AllowedParameter>{
                        {"S3", T::flow_intervalcontrollersetpoint_timetbl},
                        {"S1", T::flow_timecontroller_timetbl},
                        {"S4", T::flow_timecontroller_timetbl},
                        {"P2", T::rtc_par3},
                        {"P1", T::rtc_par3},
                        {"R1", T::rtc_rule},
                        {"R2", T::rtc_rule},
                        {"M1", T::rtc_maxf},
                        {"E1", T::rtc_engd},
                    }));
    EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
}  // namespace vld
