// The controller and RTC table types through the job's update: the structures, controllers and RTC
// tables before, the class value, the exact files after and the messages shown.
#include <gtest/gtest.h>

#include "modelinput/JobUpdateFixture.h"

namespace vld {
namespace {

using T = enmSubParType;

// The prompt shown when an update succeeds.
const std::string kDone = "Updating of input file conversion completed.";

// S9 is missing here on purpose; the S9 case expects the structure to be refused.
const std::string kNetworkSt =
    "STRU id 'S1' ci 'R1' lc 10 stru\nSTRU id 'S3' ci 'R1' lc 20 stru\n"
    "STRU id 'S4' stru\nSTRU id 'S5' stru\nSTRU id 'S6' stru\nSTRU id 'S7' stru\n";
// Each structure feeds one case: S1 uses C1, S3 uses C3 and S4 uses C4; S5 names a controller that
// control.def lacks, S6 names none, S7 has no entry at all, and S9 is not in the network.
const std::string kStructDat =
    "STRU id 'S1' dd 'W1' ca 1 cj 'C1' '-1' '-1' '-1' stru\nSTRU id 'S3' dd 'W1' ca 1 cj 'C3' '-1' stru\n"
    "STRU id 'S4' dd 'W1' ca 1 cj 'C4' stru\nSTRU id 'S5' dd 'W1' cj 'CX' stru\nSTRU id 'S6' dd 'W1' cj "
    "stru\n"
    "STRU id 'S9' dd 'W1' cj 'C1' stru\n";
// C1 and C4 are time controllers (ct 0), C1 with a table and C4 without; C3 has ct 2, which the
// interval type uses.
const std::string kC1 = "CNTL id 'C1' ct 0 ac 1 PDIN 0 0 '' pdin\nTBLE\n'2000/01/01;00:00:00' 1 <\ntble cntl";
const std::string kC3 = "CNTL id 'C3' ct 2 ac 1 PDIN 0 0 '' pdin\nTBLE\n'2000/01/01;00:00:00' 2 <\ntble cntl";
const std::string kC4 = "CNTL id 'C4' ct 0 ac 1 cntl";
const std::string kRule =
    "RULE id 'R1' nm 'winter' PDIN 1 1 '365;00:00:00' pdin\nTBLE\n'2000/01/01;00:00:00' 3 <\ntble rule";
const std::string kPar3 =
    "PAR3 id 'P1' nm 'threshold' PDIN 0 0 '' pdin\nTBLE\n'2000/01/01;00:00:00' 9 <\ntble par3";

// Table("X", "cntl") gives "X\nTBLE\n" followed by the two 2005 rows and "tble cntl", all with LF
// line ends.
std::string Table(const std::string& start, const std::string& keyword) {
    return start + "\nTBLE\n" + "'2005/01/01;00:00:00' 3.5 <\n'2005/01/02;00:00:00' 4 <\n" + "tble " +
           keyword;
}

struct ControllerCase {
    enmSubParType type;
    std::string id;
    std::string file;  // the one file that may change
    std::string before;
    // A non-empty after also means Run must succeed; an empty one means it must fail.
    std::string after;  // empty: the file stays as it was
    std::vector<std::string> messages;
};

const std::string kStructure = "Incorrect definition for structure ID ";
const std::string kController = "Incorrect controller definition for structure ID ";

// A PID set-point on S1 is refused because C1 is a time controller (ct 0).
const ControllerCase kCases[] = {
    {T::flow_timecontroller_timetbl,
     "S1",
     "control.def",
     kC1,
     Table("CNTL id 'C1' ct 0 ac 1 PDIN 0 0 '' pdin", "cntl"),
     {kDone}},
    // A time controller without table gets one.
    {T::flow_timecontroller_timetbl,
     "S4",
     "control.def",
     kC4,
     Table("CNTL id 'C4' ct 0 ac 1", "cntl"),
     {kDone}},
    {T::flow_intervalcontrollersetpoint_timetbl,
     "S3",
     "control.def",
     kC3,
     Table("CNTL id 'C3' ct 2 ac 1 PDIN 0 0 '' pdin", "cntl"),
     {kDone}},
    {T::flow_controllerpidsetpoint_timetbl,
     "S1",
     "control.def",
     kC1,
     "",
     {kController + "S1: defined controller type does not match the model's controller type!"}},
    {T::flow_timecontroller_timetbl,
     "S9",
     "control.def",
     kC1,
     "",
     {kStructure + "S9: defined structure does exist in current model!\r\n"}},
    {T::flow_timecontroller_timetbl,
     "S7",
     "control.def",
     kC1,
     "",
     {kStructure + "S7: defined structure has no data defined!\r\n"}},
    {T::flow_timecontroller_timetbl,
     "S6",
     "control.def",
     kC1,
     "",
     {kStructure + "S6: defined structure has no controller!\r\n"}},
    {T::flow_timecontroller_timetbl,
     "S5",
     "control.def",
     kC1,
     "",
     {kController + "S5: defined controller definition does exist in current model!\r\n"}},
    {T::rtc_rule,
     "R1",
     "reservoi.rtc",
     kRule,
     Table("RULE id 'R1' nm 'winter' PDIN 1 1 '365;00:00:00' pdin", "rule"),
     {kDone}},
    {T::rtc_par3,
     "P1",
     "decispar.rtc",
     kPar3,
     Table("PAR3 id 'P1' nm 'threshold' PDIN 0 0 '' pdin", "par3"),
     {kDone}},
    // An RTC id the file lacks is refused; no entity without id is appended.
    {T::rtc_engd,
     "E9",
     "reservoi.rtc",
     kRule,
     "",
     {"Incorrect RTC table definition for ID E9: no ENGD entity in <work>"}},
};

// WriteStructures rewrites both structure files before every case, so no case sees another's
// changes.
class ControllerWritersTest : public test::JobUpdateFixture {
  protected:
    void WriteStructures() {
        test::WriteFile(Work("network.st"), kNetworkSt);
        test::WriteFile(Work("struct.dat"), kStructDat);
    }
};

TEST_F(ControllerWritersTest, EachTypeWritesItsTableOrSaysWhichStepFailed) {
    for (const ControllerCase& c : kCases) {
        SCOPED_TRACE(std::string(SubParTypeXmlString(c.type)) + " " + c.id);
        WriteStructures();
        // The leading comment line checks that text before the entity is kept.
        const std::string before = "* first\n" + c.before + "\n";
        test::WriteFile(Work(c.file), before);
        // The fixture is shared by the whole loop, so prompts and parameters from the previous
        // case are cleared.
        sink.boxes.clear();
        batch.Parameters.clear();
        Add(c.type, c.id, dir.file("q.prn"));

        EXPECT_EQ(Run(), c.after.size() > 0);
        std::vector<std::string> messages = c.messages;
        for (std::string& message : messages) {
            // 6 is the length of "<work>", which is replaced by the path of the case's file.
            if (const std::size_t at = message.find("<work>"); at != std::string::npos) {
                message.replace(at, 6, Work(c.file));
            }
        }
        EXPECT_EQ(sink.Prompts(), messages);
        // The file is either left byte for byte or changed only in its entity.
        EXPECT_EQ(test::ReadFile(Work(c.file)), c.after.empty() ? before : "* first\n" + c.after + "\n");
        EXPECT_EQ(test::ReadFile(Work("struct.dat")), kStructDat);
    }
}

// For a controller and for an RTC rule, a missing PRN file gives two prompts and the run fails.
TEST_F(ControllerWritersTest, AMissingTableFileIsReportedBeforeTheControllerIsRead) {
    WriteStructures();
    test::WriteFile(Work("control.def"), kC1 + "\n");
    for (const T type : {T::flow_timecontroller_timetbl, T::rtc_rule}) {
        batch.Parameters.clear();
        sink.boxes.clear();
        Add(type, type == T::rtc_rule ? "R1" : "S1", dir.file("missing.prn"));
        EXPECT_FALSE(Run());
        EXPECT_EQ(sink.Prompts(),
                  (std::vector<std::string>{
                      "Defined PRN File does not exist for sub parameter 'sub'\r\n" + dir.file("missing.prn"),
                      "File with time-table does not exist: " + dir.file("missing.prn")}));
    }
}

// Several tables of one job go into the held control.def, which is written once with all of them.
TEST_F(ControllerWritersTest, TwoControllersOfOneJob) {
    // Both tables end up in the one control.def, and the controllers keep their order.
    WriteStructures();
    test::WriteFile(Work("control.def"), kC1 + "\n" + kC3 + "\n");
    Add(T::flow_timecontroller_timetbl, "S1", dir.file("q.prn"));
    Add(T::flow_intervalcontrollersetpoint_timetbl, "S3", dir.file("q.prn"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(test::ReadFile(Work("control.def")),
              Table("CNTL id 'C1' ct 0 ac 1 PDIN 0 0 '' pdin", "cntl") + "\n" +
                  Table("CNTL id 'C3' ct 2 ac 1 PDIN 0 0 '' pdin", "cntl") + "\n");
}

}  // namespace
}  // namespace vld
