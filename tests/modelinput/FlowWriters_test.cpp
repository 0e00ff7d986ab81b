// Each sub-parameter type of the flow writers, through the job's update: the case before, the class
// value, the exact files after and the messages shown.
#include <gtest/gtest.h>

#include "modelinput/JobUpdateFixture.h"

namespace vld {
namespace {

using T = enmSubParType;

constexpr const char* kTable = "<q.prn>";  // the class value is the PRN table file
const std::string kDone = "Updating of input file conversion completed.";

struct WriterCase {
    enmSubParType type;
    std::string id;
    std::string value;
    std::string file;    // the one file that changes
    std::string before;  // its entity before; empty: the new entity is appended
    std::string after;
    std::vector<std::string> messages;
};

std::string Table(const std::string& start, const std::string& keyword) {
    return start + "\r\nTBLE\r\n" + test::kRows + "tble " + keyword;
}

const std::string kDischargeChanged =
    "Existing constant discharge value definition changed to time table for discharge boundary ";
const std::string kLevelChanged =
    "Existing constant water level value definition changed to time table for water level boundary ";

const WriterCase kCases[] = {
    // 1D boundaries: constants replace the whole entity, tables keep or start the kind's own table.
    {T::flow_hc_boundary,
     "B2",
     "1.25",
     "boundary.dat",
     test::kB2,
     "FLBO id 'B2' ty 0 h_ wd 0 1.25 0 flbo",
     {}},
    {T::flow_qc_boundary, "B1", "0.5", "boundary.dat", test::kB1, "FLBO id 'B1' ty 1 q_ dw 0 .5 0 flbo", {}},
    {T::flow_qc_boundary, "B1", "abc", "boundary.dat", test::kB1, "FLBO id 'B1' ty 1 q_ dw 0 0 0 flbo", {}},
    {T::flow_ht_boundary,
     "B2",
     kTable,
     "boundary.dat",
     test::kB2,
     Table("FLBO id 'B2' st 0 ty 0 h_ wt 1 0 0 PDIN 0 0 '' pdin", "flbo"),
     {}},
    {T::flow_ht_boundary,
     "B4",
     kTable,
     "boundary.dat",
     test::kB4,
     Table("FLBO id 'B4' ty 0 h_ wt 1", "flbo"),
     {kLevelChanged + "B4"}},
    {T::flow_qt_boundary,
     "B1",
     kTable,
     "boundary.dat",
     test::kB1,
     Table("FLBO id 'B1' ty 1 q_ dt 1", "flbo"),
     {kDischargeChanged + "B1"}},
    {T::flow_qt_boundary,
     "B2",
     kTable,
     "boundary.dat",
     test::kB2,
     Table("FLBO id 'B2' ty 1 q_ dt 1 PDIN 0 0 '' pdin", "flbo"),
     {kDischargeChanged + "B2"}},
    // Reference boundaries fill the table their FLBO entity names; boundary.dat stays as it is.
    {T::flow_qtref_boundary,
     "B3",
     kTable,
     "boundlat.dat",
     test::kT1,
     Table("BTBL id 'T1' nm 'inflow' lc 0 PDIN 0 0 '' pdin", "btbl"),
     {}},
    {T::flow_htref_boundary,
     "B4",
     kTable,
     "boundlat.dat",
     test::kT2,
     Table("BTBL id 'T2' nm 'level' lc 0 PDIN 0 0 '' pdin", "btbl"),
     {}},
    // Laterals on a node, a branch and diffuse along a branch.
    {T::flow_latndc, "N3", "3", "lateral.dat", test::kN3, "FLNO id 'N3' sc 0 lt 0 dc lt 0 3 0 flno", {}},
    {T::flow_latndt,
     "N3",
     kTable,
     "lateral.dat",
     test::kN3,
     Table("FLNO id 'N3' sc 0 lt 0 dc lt 0 2.5 0", "flno"),
     {}},
    {T::flow_latndref, "N3", "T1", "lateral.dat", test::kN3, "FLNO id 'N3' sc 0 lt 0 dc lt 11 'T1' flno", {}},
    {T::flow_latbrc,
     "L1",
     "-0.25",
     "lateral.dat",
     test::kL1,
     "FLBR id 'L1' sc 0 lt 0 dc lt 0 -.25 0 flbr",
     {}},
    {T::flow_latbrt,
     "L1",
     kTable,
     "lateral.dat",
     test::kL1,
     Table("FLBR id 'L1' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 '' pdin", "flbr"),
     {}},
    {T::flow_latbrref, "L1", "T2", "lateral.dat", test::kL1, "FLBR id 'L1' sc 0 lt 0 dc lt 11 'T2' flbr", {}},
    {T::flow_latdic,
     "R2",
     "0.001",
     "lateral.dat",
     test::kR2,
     "FLDI id 'R2' ci 'R2' sc 0 lt -1 dc lt 0 .001 0 fldi",
     {}},
    {T::flow_latdit,
     "R2",
     kTable,
     "lateral.dat",
     test::kR2,
     Table("FLDI id 'R2' ci 'R2' sc 0 lt -1 dc lt 11 'T1'", "fldi"),
     {}},
    {T::flow_latdiref,
     "R2",
     "T2",
     "lateral.dat",
     test::kR2,
     "FLDI id 'R2' ci 'R2' sc 0 lt -1 dc lt 11 'T2' fldi",
     {}},
    // 2D line and point boundaries, checked against their own network entities.
    {T::ovlboundline_hc, "LN1", "2", "boundary.dat", test::kLN1, "D2LI id 'LN1' ty 0 h_ wd 0 2 0 d2li", {}},
    {T::ovlboundline_qc,
     "LN1",
     "1E-5",
     "boundary.dat",
     test::kLN1,
     "D2LI id 'LN1' ty 1 q_ dw 0 1E-05 0 d2li",
     {}},
    {T::ovlboundline_ht,
     "LN1",
     kTable,
     "boundary.dat",
     test::kLN1,
     Table("D2LI id 'LN1' ty 0 h_ wt 1 PDIN 0 0 '' pdin", "d2li"),
     {kLevelChanged + "LN1"}},
    {T::ovlboundline_qt,
     "LN1",
     kTable,
     "boundary.dat",
     test::kLN1,
     Table("D2LI id 'LN1' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin", "d2li"),
     {}},
    {T::ovlboundnode_hc, "P1", "1,5", "boundary.dat", test::kP1, "D2PT id 'P1' ty 0 h_ wd 0 1.5 0 d2pt", {}},
    {T::ovlboundnode_qc,
     "P1",
     "12345678",
     "boundary.dat",
     test::kP1,
     "D2PT id 'P1' ty 1 q_ dw 0 1.234568E+07 0 d2pt",
     {}},
    {T::ovlboundnode_ht,
     "P1",
     kTable,
     "boundary.dat",
     test::kP1,
     Table("D2PT id 'P1' ty 0 h_ wt 1", "d2pt"),
     {kLevelChanged + "P1"}},
    {T::ovlboundnode_qt,
     "P1",
     kTable,
     "boundary.dat",
     test::kP1,
     Table("D2PT id 'P1' ty 1 q_ dt 1", "d2pt"),
     {kDischargeChanged + "P1"}},
    // 2D initial levels: a point without an entity gets one appended.
    {T::ovlinitpoint,
     "I1",
     "2.75",
     "initial.dat",
     test::kI1,
     "D2IN id 'I1' ci 'I1' lc 0 ty 1 lv ll 0 2.75 d2in",
     {}},
    {T::ovlinitpoint, "I9", "-1", "initial.dat", "", "D2IN id 'I9' ci 'I9' lc 0 ty 1 lv ll 0 -1 d2in", {}},
    // Cross sections: the tokens are written back with single blanks, a quoted "di" stays quoted, "di"
    // is found after a tab or a line end, and a new id with a blank is quoted.
    {T::_1d_flow_profile_def,
     "P1",
     "PD2",
     "profile.dat",
     test::kCrsnP1,
     "CRSN  id 'P1' di 'PD2' rl 0 rs 2 crsn",
     {}},
    {T::_1d_flow_profile_def,
     "P2",
     "PD2",
     "profile.dat",
     test::kCrsnP2,
     "CRSN  id 'P2' di PD2 rl 0 crsn",
     {}},
    {T::_1d_flow_profile_def,
     "P3",
     "PD2",
     "profile.dat",
     test::kCrsnP3,
     "CRSN  id 'P3' di 'PD2' rl 0 crsn",
     {}},
    {T::_1d_flow_profile_def,
     "P4",
     "PD2",
     "profile.dat",
     test::kCrsnP4,
     "CRSN  id 'P4' nm 'left bank' di PD2 rl 0 crsn",
     {}},
    {T::_1d_flow_profile_def,
     "P2",
     "PD 3",
     "profile.dat",
     test::kCrsnP2,
     "CRSN  id 'P2' di 'PD 3' rl 0 crsn",
     {}},
};

class FlowWritersTest : public test::JobUpdateFixture {};

TEST_F(FlowWritersTest, EachTypeWritesItsEntity) {
    for (const WriterCase& c : kCases) {
        SCOPED_TRACE(std::string(SubParTypeXmlString(c.type)) + " " + c.id + " = " + c.value);
        for (const auto& [name, content] : test::CaseFiles()) {
            test::WriteFile(Work(name), content);
        }
        std::filesystem::remove(cmtwork / "tmpVBF.$$$");
        sink.boxes.clear();
        batch.Parameters.clear();
        Add(c.type, c.id, c.value == kTable ? dir.file("q.prn") : c.value);

        ASSERT_TRUE(Run());
        std::vector<std::string> messages = c.messages;
        messages.push_back(kDone);
        EXPECT_EQ(sink.Prompts(), messages);
        for (const auto& [name, content] : test::CaseFiles()) {
            std::string expected = content;
            if (name == c.file && c.before.empty()) {
                expected += c.after + "\r\n";
            } else if (name == c.file) {
                expected.replace(expected.find(c.before), c.before.size(), c.after);
            }
            EXPECT_EQ(test::ReadFile(Work(name)), expected) << name;
        }
        EXPECT_EQ(std::filesystem::exists(cmtwork / "tmpVBF.$$$"), c.value == kTable);
        if (c.value == kTable) {
            EXPECT_EQ(test::ReadFile((cmtwork / "tmpVBF.$$$").string()), test::kRows);
        }
    }
}

// A boundary or lateral that had no table gets one in the line ends of its own file, LF or CR LF.
TEST_F(FlowWritersTest, ANewTableTakesTheLineEndsOfItsFile) {
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        test::WriteFile(Work("boundary.dat"), test::kB1 + lineEnd);
        test::WriteFile(Work("lateral.dat"), test::kN3 + lineEnd);
        batch.Parameters.clear();
        Add(T::flow_qt_boundary, "B1", dir.file("q.prn"));
        Add(T::flow_latndt, "N3", dir.file("q.prn"));

        ASSERT_TRUE(Run());
        const std::string rows =
            "'2005/01/01;00:00:00' 3.5 <" + lineEnd + "'2005/01/02;00:00:00' 4 <" + lineEnd;
        EXPECT_EQ(test::ReadFile(Work("boundary.dat")),
                  "FLBO id 'B1' ty 1 q_ dt 1" + lineEnd + "TBLE" + lineEnd + rows + "tble flbo" + lineEnd);
        EXPECT_EQ(test::ReadFile(Work("lateral.dat")), "FLNO id 'N3' sc 0 lt 0 dc lt 0 2.5 0" + lineEnd +
                                                           "TBLE" + lineEnd + rows + "tble flno" + lineEnd);
    }
}

}  // namespace
}  // namespace vld
