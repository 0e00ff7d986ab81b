// Temporary dams: the whole files a dam leaves (golden, fixed clock), where its bed level and width come
// from, and the messages of every way it can fail.
#include <gtest/gtest.h>

#include "modelinput/dams/NetworkEditFixture.h"
#include "modelinput/dams/clsFlowDam.h"
#include "pi/PiTestFiles.h"
#include "results/ResultFileObject.h"

namespace vld::test {
namespace {

// Start at 00:00 and end at 12:00 with a step of 21600 seconds (six hours) match the three events
// of DamSeries.
const std::string kStart = R"(date="2005-01-01" time="00:00:00")";
const std::string kEnd = R"(date="2005-01-01" time="12:00:00")";
const std::string kStep = R"(unit="second" multiplier="21600")";

// A dam series of three heights at 0, 6 and 12 o'clock; "-999" is the missing value.
std::string DamSeries(const std::string& segment, const std::string& first, const std::string& second,
                      const std::string& third) {
    // The segment id is the series location and H.dam its parameter. The writer turns each such
    // series into one dam.
    return PiSeries(segment, "H.dam",
                    PiEvent("2005-01-01", "00:00:00", first) + PiEvent("2005-01-01", "06:00:00", second) +
                        PiEvent("2005-01-01", "12:00:00", third),
                    kStep, kStart, kEnd);
}

// The fixture's network, plus a helper that runs the dam writer and flushes what it held.
class FlowDamTest : public NetworkEditFixture {
  protected:
    // reachdim.his of the case: segment R1_2 lies between levels 1 and 2, 25 m wide.
    void WriteReachDimensions() {
        // Location 2 is R1_2: begin level 2, end level 1 and width 25 at the only step. R1_1 is
        // left without values.
        ResultData data({"R1_1", "R1_2"}, {"Begin level (m)", "End level (m)", "Width (m)"},
                        {MakeTimestamp({2005, 1, 1})});
        data.values.at(2, 1, 1) = 2;
        data.values.at(2, 2, 1) = 1;
        data.values.at(2, 3, 1) = 25;
        ResultFileObject results;
        ASSERT_EQ(results.PutData(Case("reachdim.his"), data, {"", "", ""}), 0);
    }

    // dams.xml goes into the current directory (cmtwork), where the writer finds it by its bare
    // name. The result is kept before Flush, and Flush must succeed even after a failed write.
    bool Write(const std::string& piText) {
        WriteFile(Current("dams.xml"), piText);
        // changed is set by the writer; tests that need a known start reset it themselves.
        const bool written = WriteFlowDamConstruction(update, batch.CaseDir, "dams.xml", changed);
        Flush();
        return written;
    }

    bool changed = false;
};

// Segment r1_2 runs from 400 to 1000 on R1, so the dam stands at 700. The bed is 1.5, midway
// between levels 2 and 1, and the width of 25 comes from reachdim.his.
TEST_F(FlowDamTest, ADamIsAWeirInTheMiddleOfItsSegmentWithItsCrestAboveTheBed) {
    WriteReachDimensions();
    // Heights are added to the bed: missing gives the bed 1.5, 1 gives 2.5, 2.25 gives 3.75.
    ASSERT_TRUE(Write(PiDocument(DamSeries("r1_2", "-999", "1", "2.25"))));
    EXPECT_TRUE(changed);
    // The id keeps the letter case of the series location (r1_2), while the reach id R1 comes from
    // network.gr.
    const std::string x = "20240305070809_r1_2";
    EXPECT_EQ(ReadFile(Work("network.st")),
              kNetworkSt + "STRU id '" + x +
                  "' nm 'Temporary dam object at reachseg r1_2'  ci 'R1' lc 700 stru\r\n");
    EXPECT_EQ(ReadFile(Work("network.obi")), kObi + "OBID id '" + x + "' ci 'VLD_WEIR' obid\r\n");
    EXPECT_EQ(ReadFile(Work("struct.dat")), kStructDat + "STRU id '" + x + "' nm 'Temporary dam object " + x +
                                                "'  dd '" + x + "' ca 1 cj '" + x + "' stru\r\n");
    EXPECT_EQ(ReadFile(Work("struct.def")), kStructDef + "STDS id '" + x + "' nm 'Temporary dam object " + x +
                                                "'  ty 6 cl 1.5 cw 25 ce 1 sc 1 rt 0  stds\r\n");
    EXPECT_EQ(ReadFile(Work("control.def")),
              kControlDef + "CNTL id '" + x + "' nm 'Time controller at dam " + x +
                  "' ct 0 ac 1 ca 0 cf 1 mc 0 bl 1 ti tv\r\nTBLE\r\n'2005/01/01;00:00:00' 1.5 <\r\n"
                  "'2005/01/01;06:00:00' 2.5 <\r\n'2005/01/01;12:00:00' 3.75 <\r\ntble cntl\r\n");
    // One prompt names the segment, the new id and the reach location; the lines are joined by a
    // CR LF pair.
    EXPECT_EQ(sink.Prompts(), (std::vector<std::string>{"Dam created at reachsegment r1_2\r\nwith ID " + x +
                                                        " at reach-location R1 - 700"}));
}

// Without reachdim.his, or without the segment's values in it, the bed lies at -100 and the dam is 10 m
// wide.
TEST_F(FlowDamTest, MissingDimensionsKeepTheDefaults) {
    // The false pass has no reachdim.his at all. The true pass has one without R1_1's values, so
    // both passes use the default bed and width.
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        std::filesystem::remove(Case("reachdim.his"));
        // Restoring struct.def and network.obi lets the second pass get the same free id and lets
        // the search find only the new dam.
        WriteFile(Work("struct.def"), kStructDef);
        WriteFile(Work("network.obi"), kObi);
        if (withFile) {
            WriteReachDimensions();
        }
        sink.boxes.clear();
        ASSERT_TRUE(Write(PiDocument(DamSeries("R1_1", "1", "-999", "2"))));
        // Height 2 on the default bed of -100 gives -98, and the missing height gives the bed
        // itself.
        EXPECT_NE(ReadFile(Work("struct.def")).find("cl -100 cw 10 "), std::string::npos);
        EXPECT_NE(
            ReadFile(Work("control.def")).find("'2005/01/01;06:00:00' -100 <\r\n'2005/01/01;12:00:00' -98 <"),
            std::string::npos);
        EXPECT_EQ(sink.Prompts().front(), "Default bed level used for dam at reach segment R1_1");
    }
}

TEST_F(FlowDamTest, FilesWithoutDamsChangeNothing) {
    // A series of only missing values (-999 and NaN) creates nothing. The empty string stands for
    // an absent dams.xml.
    for (const std::string& pi : {PiDocument(DamSeries("R1_1", "-999", "NaN", "-999")), std::string()}) {
        sink.boxes.clear();
        if (pi.empty()) {
            // Write is bypassed because it would create dams.xml; an absent file is still a
            // success that changes nothing.
            std::filesystem::remove(Current("dams.xml"));
            EXPECT_TRUE(WriteFlowDamConstruction(update, batch.CaseDir, "dams.xml", changed));
        } else {
            EXPECT_TRUE(Write(pi));
        }
        EXPECT_FALSE(changed);
        EXPECT_EQ(ReadFile(Work("network.obi")), kObi);
        EXPECT_EQ(ReadFile(Work("struct.def")), kStructDef);
    }
}

// Each row restores network.gr and network.obi, removes at most one file and expects false, no
// change, and exactly these prompts ending in the general failure line.
TEST_F(FlowDamTest, FailuresAreReportedAndEndTheWriter) {
    const std::string failed = "Creation of damobject(s) failed.";
    struct Row {
        std::string name;
        std::string removed;  // a file of the work directory that is not there
        std::string pi;
        std::vector<std::string> messages;
    };
    const std::string oneDam = PiDocument(DamSeries("R1_1", "1", "1", "1"));
    const Row rows[] = {
        {"absent segment",
         "",
         PiDocument(DamSeries("R9_9", "1", "1", "1")),
         {"Defined reachsegment does not exist in the current model: R9_9", failed}},
        {"no network.obi",
         "network.obi",
         oneDam,
         {"Default bed level used for dam at reach segment R1_1", "File not exists: " + Work("network.obi"),
          failed}},
        {"no network.gr",
         "network.gr",
         oneDam,
         {"Defined reachsegment does not exist in the current model: R1_1", failed}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sink.boxes.clear();
        // Restored each pass because an earlier row may have removed it.
        WriteFile(Work("network.gr"), kGrid);
        WriteFile(Work("network.obi"), kObi);
        if (!row.removed.empty()) {
            std::filesystem::remove(Work(row.removed));
        }
        changed = false;
        EXPECT_FALSE(Write(row.pi));
        EXPECT_FALSE(changed);
        EXPECT_EQ(sink.Prompts(), row.messages);
    }
}

TEST_F(FlowDamTest, UnreadableInputsNameTheFileAndTheProcedure) {
    // A case reachdim.his that is not a result file stops the writer instead of falling back to
    // default dimensions.
    WriteFile(Case("reachdim.his"), "not a result file");
    EXPECT_FALSE(Write(PiDocument(DamSeries("R1_1", "1", "1", "1"))));
    const std::vector<std::string> prompts = sink.Prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_TRUE(prompts[0].starts_with("Error ")) << prompts[0];
    EXPECT_NE(prompts[0].find(Case("reachdim.his")), std::string::npos) << prompts[0];
    EXPECT_TRUE(prompts[0].ends_with(") in procedure clsFlowDam.GetReachSegProperties")) << prompts[0];

    sink.boxes.clear();
    // Truncated XML is reported by InitDams with the file name as given to the writer, not its
    // full path.
    EXPECT_FALSE(Write("<TimeSeries><series>"));
    ASSERT_FALSE(sink.Prompts().empty());
    EXPECT_TRUE(
        sink.Prompts().back().ends_with("while reading XML inputfile in clsFlowDam.InitDams: dams.xml"))
        << sink.Prompts().back();
}

}  // namespace
}  // namespace vld::test
