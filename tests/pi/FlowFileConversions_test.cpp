/*
 * Checks the conversions that put the series of a PI XML file into the boundary, controller,
 * trigger and lateral model files. Each test writes a model file and a PI document into a
 * temporary folder that is also the current directory, runs one conversion, then compares the
 * rewritten model file and the log lines read back through ConversionMessages::Take. Entities with
 * a matching series get a new table built from it; entities without one keep their old definition
 * where they have one. A conversion that returns false must leave the model file as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pi/ConversionMessages.h"
#include "pi/FlowFileConversions.h"
#include "pi/PiTestFiles.h"

namespace vld {
namespace {

using test::PiDocument;
using test::PiEvent;
using test::PiSeries;

using Lines = std::vector<std::string>;

// Two hourly values and a missing one, which gives no row.
std::string Series(const std::string& location, const std::string& parameter = "Q") {
    // Only the events at 00:00 and 02:00 become rows; the -999 at 01:00 is the missing value and
    // is dropped, as kRows shows.
    return PiSeries(location, parameter,
                    PiEvent("2009-01-01", "00:00:00", "1.5") + PiEvent("2009-01-01", "01:00:00", "-999") +
                        PiEvent("2009-01-01", "02:00:00", "0.25"));
}

// The table every converted entity gets from Series: 2009-01-01 becomes '2009/01/01;hh:mm:ss',
// 0.25 is written as .25 without its leading zero, and each row ends in ' <' and CRLF.
constexpr const char* kRows = "'2009/01/01;00:00:00' 1.5 <\r\n'2009/01/01;02:00:00' .25 <\r\n";

class FlowFileConversions : public ::testing::Test {
  protected:
    // The first log line of every conversion, at level 4, naming the PI file by its full path and
    // the model file by the name passed in.
    std::string Converting(const std::string& name) { return "4: Converting " + xml + " to " + name; }

    test::TempDir dir;
    // Members are built in declaration order, so dir exists before it becomes the current
    // directory; the lateral tests then expect tmptbl.$$$ in dir.
    test::ScopedCurrentDirectory current{dir.path()};
    test::ConversionMessages log;
    // Built from dir, which is declared and so constructed before it.
    std::string xml = dir.file("flow.xml");
};

// Entities without a series (L1, P1, B2) come first, in the order D2LI, D2PT, FLBO rather than
// their input order; B1, B3 and B4 follow in series order, each with kRows. B3's constant level
// 'wd 0 2.5 0' becomes 'wt 1' and B4's 'dt 11 'R1'' becomes 'dt 1', each with a level 2 line.
// Series X names no entity and adds nothing.
TEST_F(FlowFileConversions, BoundariesWithASeriesFollowTheKeptOnesAndEveryKindBecomesAnOwnTable) {
    const std::string file = dir.file("boundary.dat");
    test::WriteFile(
        file,
        "FLBO id 'B1' ty 1 q_ dt 1 PDIN 1 0 '' pdin\r\nTBLE\r\n'2000/01/01;00:00:00' 9 <\r\ntble flbo\r\n"
        "FLBO id 'B2' ty 0 h_ wt 1\r\nTBLE\r\n'2000/01/01;00:00:00' 2 <\r\ntble flbo\r\n"
        "FLBO id 'B3' ty 0 h_ wd 0 2.5 0 flbo\r\n"
        "D2PT id 'P1' ty 0 h_ wd 0 1 0 d2pt\r\n"
        "FLBO id 'B4' ty 1 q_ dt 11 'R1' flbo\r\n"
        "D2LI id 'L1' ty 1 q_ dt 1 PDIN 0 0 '' pdin\r\nTBLE\r\n'2000/01/01;00:00:00' 5 <\r\ntble d2li\r\n");
    test::WriteFile(xml, PiDocument(Series("B1") + Series("B3") + Series("B4") + Series("X")));
    ASSERT_TRUE(ConvertXML2FlowBoundaryDat(log.messages, file, xml));
    EXPECT_EQ(
        test::ReadFile(file),
        std::string("D2LI id 'L1' ty 1 q_ dt 1 PDIN 0 0 '' pdin\r\nTBLE\r\n'2000/01/01;00:00:00' 5 <\r\n"
                    "tble d2li\r\nD2PT id 'P1' ty 0 h_ wd 0 1 0 d2pt\r\n") +
            "FLBO id 'B2' ty 0 h_ wt 1\r\nTBLE\r\n'2000/01/01;00:00:00' 2 <\r\ntble flbo\r\n" +
            "FLBO id 'B1' ty 1 q_ dt 1 PDIN 1 0 '' pdin\r\nTBLE\r\n" + kRows + "tble flbo\r\n" +
            "FLBO id 'B3' ty 0 h_ wt 1\r\nTBLE\r\n" + kRows + "tble flbo\r\n" +
            "FLBO id 'B4' ty 1 q_ dt 1\r\nTBLE\r\n" + kRows + "tble flbo\r\n");
    // Of the entities kept as they were, only FLBO B2 is reported; the D2LI and D2PT entities give
    // no line.
    EXPECT_EQ(
        log.Take(),
        (Lines{Converting("boundary.dat"),
               "4: No boundary defined in XML file for FLBO node B2. Original definition used.",
               "4: Parsing FLBO B1",
               "2: Existing constant water level value definition changed to time table for water level "
               "boundary B3",
               "4: Parsing FLBO B3",
               "2: Existing constant discharge value definition changed to time table for discharge "
               "boundary B4",
               "4: Parsing FLBO B4"}));
}

// The input ends its lines in LF only, but the whole rewritten file uses CRLF; the kept controller
// c2 is written before c1, whose one-row table is replaced by kRows.
TEST_F(FlowFileConversions, ControllersTakeTheSeriesInPlaceOfTheirOldTable) {
    const std::string file = dir.file("control.def");
    const std::string kept = "CNTL id 'c2' ct 2 ca 0 flbo cntl\n";
    test::WriteFile(
        file,
        "CNTL id 'c1' ct 0 ca 0 cf 1 PDIN 0 0 '' pdin\nTBLE\n'2000/01/01;00:00:00' 2 <\ntble cntl\n" + kept);
    test::WriteFile(xml, PiDocument(Series("c1")));
    ASSERT_TRUE(ConvertXML2FlowControlDef(log.messages, file, xml));
    EXPECT_EQ(test::ReadFile(file),
              "CNTL id 'c2' ct 2 ca 0 flbo cntl\r\nCNTL id 'c1' ct 0 ca 0 cf 1 PDIN 0 0 '' pdin\r\n"
              "TBLE\r\n" +
                  std::string(kRows) + "tble cntl\r\n");
    EXPECT_EQ(log.Take(),
              (Lines{Converting("control.def"),
                     "4: No controller defined in XML file for CNTL node c2. Original definition used.",
                     "4: Parsing CNTL c1"}));
}

// Another program may write the id after the table: the entity still takes its series.
TEST_F(FlowFileConversions, AnIdAfterTheOldTableStillNamesTheEntity) {
    const std::string file = dir.file("control.def");
    test::WriteFile(file,
                    "CNTL ct 0 TBLE\n'2000/01/01;00:00:00' 2 <\ntble id 'c1' cntl\n"
                    "CNTL ct 1 TBLE\n'2000/01/01;00:00:00' 3 <\ntble id 'c2' cntl\n");
    test::WriteFile(xml, PiDocument(Series("c1") + Series("c2")));
    ASSERT_TRUE(ConvertXML2FlowControlDef(log.messages, file, xml));
    // The id that stood between 'tble' and 'cntl' moves to the head line before TBLE, and both
    // entities get kRows.
    EXPECT_EQ(test::ReadFile(file), "CNTL ct 0 id 'c1'\r\nTBLE\r\n" + std::string(kRows) +
                                        "tble cntl\r\nCNTL ct 1 id 'c2'\r\nTBLE\r\n" + kRows +
                                        "tble cntl\r\n");
}

// The old row '0 -1 1 7' lends its middle columns 0 -1 1 to every new row, and only the last value
// comes from the series: 1.5, then .25. Both head lines, including the separate 'TRGR PDIN' line,
// are kept as written.
TEST_F(FlowFileConversions, TriggerRowsKeepTheMiddleColumnsOfTheOldTable) {
    const std::string file = dir.file("trigger.def");
    test::WriteFile(
        file,
        "TRGR id 't1' nm 'high' ty 1 tp 0 tb 3 tl 1 ts 0 ch 0 ql '-1'\r\nTRGR PDIN 0 0 '' pdin\r\n"
        "TBLE\r\n'2000/01/01;00:00:00' 0 -1 1 7 <\r\ntble trgr\r\n");
    test::WriteFile(xml, PiDocument(Series("t1")));
    ASSERT_TRUE(ConvertXML2FlowTriggerDef(log.messages, file, xml));
    EXPECT_EQ(test::ReadFile(file),
              "TRGR id 't1' nm 'high' ty 1 tp 0 tb 3 tl 1 ts 0 ch 0 ql '-1'\r\nTRGR PDIN 0 0 '' pdin\r\n"
              "TBLE\r\n'2009/01/01;00:00:00' 0 -1 1 1.5 <\r\n'2009/01/01;02:00:00' 0 -1 1 .25 <\r\n"
              "tble trgr\r\n");
}

TEST_F(FlowFileConversions, ATriggerWithoutAnOldTableStopsTheConversion) {
    const std::string file = dir.file("trigger.def");
    const std::string old = "TRGR id 't1' nm 'high' ty 1 trgr\r\n";
    test::WriteFile(file, old);
    test::WriteFile(xml, PiDocument(Series("t1")));
    // t1 has a series but no TBLE to take the middle columns from, so the conversion fails with
    // two level 1 lines and the file keeps its text.
    EXPECT_FALSE(ConvertXML2FlowTriggerDef(log.messages, file, xml));
    EXPECT_EQ(test::ReadFile(file), old);
    EXPECT_EQ(log.Take(),
              (Lines{Converting("trigger.def"), "1: No table in original TRIGGER.DEF for TRGR node t1.",
                     "1: Stopped converting due to missing trigger definitions. "}));
}

// Gives each lateral test a network file with nodes N1 and N2, branch R1 and three FLDI entities
// whose ci values are BR1, BR1 and BR2.
class LateralConversion : public FlowFileConversions {
  protected:
    void SetUp() override {
        test::WriteFile(
            network,
            "FLNO id 'N1' ci 'C1' flno\nFLNO id 'N2' ci 'C2' flno\nFLBR id 'R1' ci 'BR1' lc 10 flbr\n"
            "FLDI id 'D1' ci 'BR1' fldi\nFLDI id 'D2' ci 'BR1' fldi\nFLDI id 'D3' ci 'BR2' fldi\n");
    }
    std::string network = dir.file("network.cn");
    std::string file = dir.file("lateral.dat");
};

TEST_F(LateralConversion, KeptLateralsComeFirstThenTheNewOnesWithTheBlockFlagOfTheirParameter) {
    test::WriteFile(
        file,
        "FLNO id 'N2' sc 0 lt 0 dc lt 0 3 0 flno\n"
        "FLBR id 'R1' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 pdin\nTBLE\n'2000/01/01;00:00:00' 4 <\n\ntble flbr\n"
        "FLNO id 'OLD' sc 0 lt 0 dc lt 0 3 0 flno\n");
    test::WriteFile(xml,
                    PiDocument(Series("N1", "Q.BLOCK") + Series("BR1", "block") + Series("BR2", "Q.obs")));
    ASSERT_TRUE(ConvertXML2FlowLateralDat(log.messages, file, network, xml));
    EXPECT_EQ(test::ReadFile(file),
              std::string("FLNO id 'N2' sc 0 lt 0 dc lt 0 3 0 flno\r\n"
                          "FLBR id 'R1' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 pdin\r\nTBLE\r\n'2000/01/01;00:00:00' "
                          "4 <\r\ntble flbr\r\n"
                          "FLNO id 'N1' sc 0 lt 0 dc lt 1 0 0 PDIN 1 0 pdin\r\nTBLE\r\n") +
                  kRows + "tble flno\r\nFLDI id 'BR1' sc 0 lt -1 dc lt 1 0 0 PDIN 1 0 pdin\r\nTBLE\r\n" +
                  kRows + "tble fldi\r\nFLDI id 'BR2' sc 0 lt -1 dc lt 1 0 0 PDIN 0 0 pdin\r\nTBLE\r\n" +
                  kRows + "tble fldi\r\n");
    // R1's kept table is what remains in the temporary table file after the run.
    EXPECT_EQ(test::ReadFile(dir.file("tmptbl.$$$")), "'2000/01/01;00:00:00' 4 <\r\n");
    // R1 is reported twice: once for lacking a series, then again as keeping its original
    // definition.
    EXPECT_EQ(
        log.Take(),
        (Lines{"4: Converting " + xml + " to LATERAL.DAT",
               "4: No lateral defined in XML file for FLNO node N2. Original definition used.",
               "4: No lateral defined in XML file for FLBR node R1",
               "4: No lateral defined in XML file for FLBR node R1. Original definition used.",
               "4: Parsing FLNO N1, PDIN=1", "4: Parsing FLDI BR1, PDIN=1", "4: Parsing FLDI BR2, PDIN=0"}));
}

// Each kept table passes through the temporary table file in turn, which ends with the last one only.
TEST_F(LateralConversion, KeptBranchTablesPassThroughTheTemporaryTableFileOneAfterTheOther) {
    // Replaces SetUp's network with three branches; series X matches none of them, so every branch
    // keeps its definition.
    test::WriteFile(network,
                    "FLBR id 'R1' ci 'A' flbr\nFLBR id 'R2' ci 'B' flbr\nFLBR id 'R3' ci 'C' flbr\n");
    const std::string longer = "'2000/01/01;00:00:00' 4 <\r\n'2000/01/02;00:00:00' 5 <\r\n";
    const std::string shorter = "'2000/01/03;00:00:00' 6 <\r\n";
    test::WriteFile(file, "FLBR id 'R1' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 pdin\r\nTBLE\r\n" + longer +
                              "tble flbr\r\nFLBR id 'R2' sc 0 lt 0 dc lt 0 2 0 flbr\r\n"
                              "FLBR id 'R3' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 pdin\r\nTBLE\r\n" +
                              shorter + "tble flbr\r\n");
    // A leftover table file longer than both tables, so any tail not cut away would still show
    // after the shorter table is written.
    test::WriteFile(dir.file("tmptbl.$$$"), "an older table file, longer than either table\r\n" + longer);
    test::WriteFile(xml, PiDocument(Series("X")));
    ASSERT_TRUE(ConvertXML2FlowLateralDat(log.messages, file, network, xml));
    // With nothing converted, the rewritten file equals the .bak copy of the original left beside
    // it.
    EXPECT_EQ(test::ReadFile(file), test::ReadFile(file + ".bak"));
    EXPECT_EQ(test::ReadFile(dir.file("tmptbl.$$$")), shorter);
}

// Series exist only for N1 and BR1. R1 has neither a series nor an old definition and is reported
// at level 1; the FLDI with ci BR2 lacks both too and is reported at level 2. The conversion then
// stops and the file keeps its text.
TEST_F(LateralConversion, ANetworkLateralWithoutSeriesOrDefinitionStopsWithTheFileUnchanged) {
    const std::string old = "FLNO id 'N2' sc 0 lt 0 dc lt 0 3 0 flno\n";
    test::WriteFile(file, old);
    test::WriteFile(xml, PiDocument(Series("N1") + Series("BR1")));
    EXPECT_FALSE(ConvertXML2FlowLateralDat(log.messages, file, network, xml));
    EXPECT_EQ(test::ReadFile(file), old);
    EXPECT_EQ(log.Take(),
              (Lines{"4: Converting " + xml + " to LATERAL.DAT",
                     "4: No lateral defined in XML file for FLNO node N2. Original definition used.",
                     "4: No lateral defined in XML file for FLBR node R1",
                     "1: No lateral defined in XML file nor in original LATERAL.DAT for FLBR node R1.",
                     "2: No lateral defined in XML file nor in original LATERAL.DAT for FLDI node BR2.",
                     "1: Stopped converting due to missing laterals. "}));
}

TEST_F(LateralConversion, AMissingNetworkFileKeepsTheLateralsInsteadOfDroppingThem) {
    const std::string old = "FLNO id 'N2' sc 0 lt 0 dc lt 0 3 0 flno\n";
    test::WriteFile(file, old);
    test::WriteFile(xml, PiDocument(Series("N1")));
    // Without network.cn the conversion fails with Error 53 naming that file, and lateral.dat
    // keeps N2 as written.
    std::filesystem::remove(network);
    EXPECT_FALSE(ConvertXML2FlowLateralDat(log.messages, file, network, xml));
    EXPECT_EQ(test::ReadFile(file), old);
    EXPECT_EQ(log.Take().back(), "3: Error 53 (File not found: " + network +
                                     ") in procedure mod_Batch.ConvertXML2FlowLateralDat");
}

// Each case runs the boundary conversion on one bad input and checks only the last log line; the
// file is compared with its old text only when the conversion returned false.
TEST_F(FlowFileConversions, BadInputLeavesTheModelFileWholeAndSaysWhy) {
    const std::string file = dir.file("boundary.dat");
    const std::string old =
        "FLBO id 'B1' ty 1 q_ dt 1\nTBLE\n'2000/01/01;00:00:00' 9 <\n";  // unterminated table
    const std::string good = PiDocument(Series("B2"));
    // Cases: a PI document cut short gives a level 1 critical error; an unclosed FLBO table gives
    // Error 62 naming file.bak, the copy the model is read from; a second FLBO without an id gives
    // the level 1 stop.
    for (const auto& [pi, model, last] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"<TimeSeries><series>", "FLBO id 'B1' ty 1 q_ dw 0 1 0 flbo\n",
              "1: Critical error in routine modBatch.ConvertXML2FlowBoundaryDat"},
             {good, old,
              "3: Error 62 (Input past end of file: unclosed FLBO entity in " + file +
                  ".bak) in procedure mod_Batch.ConvertXML2FlowBoundaryDat"},
             {good, "FLBO id 'B1' ty 1 q_ dw 0 1 0 flbo\nFLBO ty 1 q_ dw 0 2 0 flbo\n",
              "1: Stopped converting due to missing boundarys. "},
         }) {
        SCOPED_TRACE(model);
        // Each case starts without a backup left by the one before.
        std::filesystem::remove(file + ".bak");
        test::WriteFile(file, model);
        test::WriteFile(xml, pi);
        const bool converted = ConvertXML2FlowBoundaryDat(log.messages, file, xml);
        // Take returns only the lines written since the previous case, so each case sees its own.
        const Lines lines = log.Take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), last);
        if (!converted) {
            EXPECT_EQ(test::ReadFile(file), model);
        }
    }
}

}  // namespace
}  // namespace vld
