/*
 * Tests of UpdateDataFilesForCurrentJob and FinishJobUpdate on the small case that
 * JobUpdateFixture writes. Each test adds parameter sets with Add and runs job 1 through Run. It
 * then checks the model files in the work directory, the prompts recorded by the sink and, after
 * StartDiagnostics, the diagnostics lines. The tests expect a failing writer to make Run return
 * false, to keep what earlier sets already wrote and to skip closing steps such as writing
 * settings.dat. The last test calls FinishJobUpdate directly with a FakeNetwork to cover saving
 * the network.
 */
#include "modelinput/JobInputUpdate.h"

#include <gtest/gtest.h>

#include "modelinput/JobNetwork.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/JobUpdateClosing.h"
#include "modelinput/JobUpdateFixture.h"
#include "pi/PiTestFiles.h"

namespace vld {
namespace {

using T = enmSubParType;

// The closing message of an update that completed: a prompt without diagnostics, a level 3 line
// with them.
const std::string kDone = "Updating of input file conversion completed.";

class JobInputUpdateTest : public test::JobUpdateFixture {
  protected:
    // Command-line mode: every message, level 4 included, becomes a diagnostics line.
    void StartDiagnostics() {
        messages.BatchMode = true;
        messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
        // A failed ASSERT_TRUE inside this void helper returns only from the helper, so the
        // calling test body still runs.
        ASSERT_TRUE(messages.Diagnostics->Start(dir.file("diagnostics.xml"), true));
    }
    std::vector<std::string> DiagnosticsLines() const {
        std::vector<std::string> lines;
        for (const clsXMLFloxDiagnostics::Line& line : messages.Diagnostics->Lines()) {
            // Keeps the level and the text after the first " : ", so "<prefix> : Saved updated
            // network correctly." at level 4 becomes "4 Saved updated network correctly.". If " :
            // " is absent, find gives npos and npos + 3 wraps to 2, so only the first two
            // characters are dropped.
            lines.push_back(std::to_string(line.level) + " " + line.text.substr(line.text.find(" : ") + 3));
        }
        return lines;
    }
};

// With no parameter sets the update still appends the FLOX options to settings.dat. True is
// written as -1, and the relative ParsenSourceFiles value is expected joined to Maindir.
TEST_F(JobInputUpdateTest, WithoutParameterSetsStillWritesTheFloxOptions) {
    test::WriteFile(Work("settings.dat"), "[General]\r\novl=0\r\n");
    batch.UseParsenUpdateMode = true;
    batch.ParsenMinimumTimeSeriesLength = 48;
    batch.ParsenSourceFiles = "parsen\\sources";
    settings.Maindir = dir.path().string();

    EXPECT_TRUE(Run());
    EXPECT_EQ(test::ReadFile(Work("settings.dat")),
              "[General]\r\novl=0\r\n[FLOX Options]\r\nUseParsenUpdateMode=-1\r\nReqTimserLength=48\r\n"
              "ParsenSourceFiles=" +
                  dir.file("parsen/sources") + "\r\n");
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{kDone});
}

TEST_F(JobInputUpdateTest, ReportsEverySetAndSubParameterAndSkipsDeletedSets) {
    StartDiagnostics();
    // The first set is deleted and of undefined type, which TypesWithoutWriterEndTheUpdate shows
    // would end the update; passing here shows it is never examined, and only set 2 is reported.
    Add(T::undefined, "B1", "1", "never looked at", true);
    Add(T::flow_qc_boundary, "B1", "0.5", "Upstream");

    EXPECT_TRUE(Run());
    EXPECT_EQ(DiagnosticsLines(),
              (std::vector<std::string>{
                  "4 Updating input values for parameter set 2",
                  "4 Updating input values for sub parameter Upstream, B1 with value: 0.5",
                  "3 " + kDone,
              }));
}

// The first set is written, the second fails on its missing table, and the third is never applied.
TEST_F(JobInputUpdateTest, AMissingTableFileEndsTheUpdateAndKeepsWhatWasWritten) {
    const std::string missing = dir.file("missing.prn");
    test::WriteFile(Work("settings.dat"), "");
    Add(T::flow_qc_boundary, "B1", "0.5");
    Add(T::flow_ht_boundary, "B2", missing, "Sea level");
    Add(T::flow_qc_boundary, "B3", "7");

    EXPECT_FALSE(Run());
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{
                  "Defined PRN File does not exist for sub parameter 'Sea level'\r\n" + missing,
                  "File with time-table does not exist: " + missing,
              }));
    std::string expected = test::CaseFiles()["boundary.dat"];
    // Only B1's record changes: "st 0" is gone and 0.5 is written as ".5", giving "... dw 0 .5 0
    // flbo".
    expected.replace(0, test::kB1.size(), "FLBO id 'B1' ty 1 q_ dw 0 .5 0 flbo");
    EXPECT_EQ(test::ReadFile(Work("boundary.dat")), expected);
    // settings.dat was created empty so that any closing step that wrote to it would show here.
    EXPECT_EQ(test::ReadFile(Work("settings.dat")), "") << "no closing steps after a failure";
}

TEST_F(JobInputUpdateTest, AMissingPiFileLeavesTheWriterWithoutTable) {
    Add(T::flow_qt_boundary, "B1", "missing.xml");
    EXPECT_FALSE(Run());
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{
                  "Defined XML File does not exist for sub parameter 'missing.xml'\r\nmissing.xml",
                  "File with time-table does not exist: ",
              }));
    EXPECT_EQ(test::ReadFile(Work("boundary.dat")), test::CaseFiles()["boundary.dat"]);
}

TEST_F(JobInputUpdateTest, APiFileBecomesAPrnTableInTheCurrentDirectory) {
    // An older table of the same name, read by the job before the conversion writes over it.
    test::WriteFile((cmtwork / "inflow.prn").string(), "'2005/01/01;00:00:00' 9 <\r\n");
    const std::string xml = dir.file("inflow.xml");
    test::WriteFile(xml, test::PiDocument(test::PiSeries("B1", "Q",
                                                         test::PiEvent("2005-01-01", "00:00:00", "3.5") +
                                                             test::PiEvent("2005-01-02", "00:00:00", "4"))));
    Add(T::flow_ht_boundary, "B2", "inflow.prn");
    Add(T::flow_qt_boundary, "B1", xml);
    // Set 2's class now names the PI file and the series B1/Q, whose location and parameter show
    // up in the table's header line.
    batch.Parameters[1].SubParameters[0].Classes[0] = {xml, true, {"B1", "Q"}};

    ASSERT_TRUE(Run());
    EXPECT_EQ(test::ReadFile((cmtwork / "inflow.prn").string()),
              "* Location: B1, Parameter: Q\r\n" + test::kRows);
    const std::string boundaries = test::ReadFile(Work("boundary.dat"));
    EXPECT_NE(boundaries.find("FLBO id 'B1' ty 1 q_ dt 1\r\nTBLE\r\n" + test::kRows), std::string::npos);
    // B2 still holds the older row, which shows it was read before the conversion overwrote
    // inflow.prn.
    EXPECT_NE(boundaries.find("pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 9 <\r\ntble flbo"), std::string::npos);
}

// A table written earlier in the job is on disk before boundary.dat is backed up and rebuilt from a PI
// file, and a boundary without a series keeps it whole; a controller written after the conversion
// finds the converted control.def.
TEST_F(JobInputUpdateTest, WholeFileConversionsFollowTheTablesWrittenBeforeThem) {
    StartDiagnostics();
    const std::string xml = dir.file("flow.xml");
    test::WriteFile(
        xml, test::PiDocument(test::PiSeries("B1", "Q", test::PiEvent("2005-01-01", "00:00:00", "7")) +
                              test::PiSeries("C1", "Q", test::PiEvent("2005-01-01", "00:00:00", "8"))));
    test::WriteFile(Work("network.st"), "STRU id 'S1' stru\r\n");
    test::WriteFile(Work("struct.dat"), "STRU id 'S1' cj 'C1' stru\r\n");
    test::WriteFile(Work("control.def"), "CNTL id 'C1' ct 0 cntl\r\n");
    // B3's table is written first. Then boundary.dat and control.def are rebuilt from the PI file,
    // and the controller table for S1 is written last. S1 reaches C1 through network.st and
    // struct.dat.
    Add(T::flow_qt_boundary, "B3", dir.file("q.prn"));
    Add(T::_1d_flow_boundary_dat_file, "", xml);
    Add(T::_1d_flow_control_def_file, "", xml);
    Add(T::flow_timecontroller_timetbl, "S1", dir.file("q.prn"));

    ASSERT_TRUE(Run()) << testing::PrintToString(DiagnosticsLines());
    const std::string ownB3 = "FLBO id 'B3' ty 1 q_ dt 1\r\nTBLE\r\n" + test::kRows + "tble flbo";
    // The backup taken before the whole-file conversion already holds B3's table from q.prn.
    EXPECT_NE(test::ReadFile(Work("boundary.dat.bak")).find(ownB3), std::string::npos);
    const std::string boundaries = test::ReadFile(Work("boundary.dat"));
    EXPECT_NE(boundaries.find(ownB3 + "\r\n"), std::string::npos) << boundaries;
    EXPECT_NE(boundaries.find("FLBO id 'B1' ty 1 q_ dt 1\r\nTBLE\r\n'2005/01/01;00:00:00' 7 <\r\ntble flbo"),
              std::string::npos)
        << boundaries;
    // C1's record gets its table from q.prn, which shows the controller writer found the
    // control.def that the conversion produced.
    EXPECT_EQ(test::ReadFile(Work("control.def")),
              "CNTL id 'C1' ct 0\r\nTBLE\r\n" + test::kRows + "tble cntl\r\n");
}

TEST_F(JobInputUpdateTest, TypesWithoutWriterEndTheUpdate) {
    struct Case {
        enmSubParType type;
        std::string message;
    };
    // Each case has a type with no writer; 71 and -1 are numeric values cast into the enum.
    const Case cases[] = {
        {T::undefined, "This should not occur: undefined parameter in UpdateDataFilesForCurrentJob"},
        {static_cast<T>(71), "This should not occur in UpdateDataFilesForCurrentJob."},
        {static_cast<T>(-1), "This should not occur in UpdateDataFilesForCurrentJob."},
    };
    StartDiagnostics();
    for (const Case& c : cases) {
        batch.Parameters.clear();
        Add(c.type, "B1", "1");
        // Diagnostics add up across loop iterations, so the count before the run isolates the
        // three lines this run adds.
        const std::size_t before = messages.Diagnostics->Lines().size();
        EXPECT_FALSE(Run());
        const clsXMLFloxDiagnostics::Line& last = messages.Diagnostics->Lines().back();
        EXPECT_EQ(messages.Diagnostics->Lines().size(), before + 3);
        // The cancellation line is the reason followed by " Operation Cancelled", at level 3
        // rather than the level 1 of writer errors.
        EXPECT_EQ(DiagnosticsLines().back(),
                  std::to_string(last.level) + " " + c.message + " Operation Cancelled");
        EXPECT_EQ(last.level, 3);
    }
}

// A number no model file can hold is refused, never written as 0.
TEST_F(JobInputUpdateTest, ANumberBeyondSinglePrecisionFailsTheUpdate) {
    const struct {
        enmSubParType type;
        std::string id, value;
    } cases[] = {
        {T::flow_qc_boundary, "B1", "NaN"},    {T::flow_hc_boundary, "B2", "-INF"},
        {T::flow_latndc, "N3", "inf"},         {T::flow_latdic, "R2", "1e39"},
        {T::ovlboundnode_qc, "P1", "-3,5E38"}, {T::ovlinitpoint, "I1", "-nan"},
    };
    StartDiagnostics();
    for (const auto& c : cases) {
        batch.Parameters.clear();
        Add(c.type, c.id, c.value, "Inflow");
        EXPECT_FALSE(Run()) << c.value;
        EXPECT_EQ(DiagnosticsLines().back(),
                  "1 Class value '" + c.value + "' of sub parameter 'Inflow' (object " + c.id +
                      ") is NaN, infinite or beyond single precision; a model file "
                      "cannot hold it.");
    }
    // After all six refusals every case file is unchanged, so no refused value reached disk even
    // in part.
    for (const auto& [name, content] : test::CaseFiles()) {
        EXPECT_EQ(test::ReadFile(Work(name)), content) << name;
    }
}

TEST_F(JobInputUpdateTest, AClassOutsideTheSubParameterIsAnUnhandledError) {
    Add(T::flow_qc_boundary, "B1", "0.5");
    // With the class list emptied, the job's class index 1 has no entry, and the subscript error
    // is reported as unhandled.
    batch.Parameters[0].SubParameters[0].Classes.clear();
    EXPECT_FALSE(Run());
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{
                                  "Unhandled error in UpdateDataFilesForCurrentJob: Subscript out of range"});
}

TEST_F(JobInputUpdateTest, ObjectsMissingFromTheModelFiles) {
    const std::string inconsistent = "Inconsistency found! Defined object is is not used in the model: X";
    // X is absent from network.cn. A constant boundary is only warned about and appended as a new
    // record, so Run succeeds.
    Add(T::flow_qc_boundary, "X", "1");
    ASSERT_TRUE(Run());
    EXPECT_EQ(sink.Prompts(), (std::vector<std::string>{
                                  inconsistent, "No existing VELDO definition found for boundary X", kDone}));
    EXPECT_EQ(test::ReadFile(Work("boundary.dat")),
              test::CaseFiles()["boundary.dat"] + "FLBO id 'X' ty 1 q_ dw 0 1 0 flbo\r\n");

    const std::string before = test::ReadFile(Work("lateral.dat"));
    const struct {
        enmSubParType type;
        std::string message;
    } tables[] = {
        {T::flow_qt_boundary, "No existing VELDO definition found for boundary X"},
        {T::flow_latbrt, "No existing VELDO definition found for lateral X"},
    };
    for (const auto& table : tables) {
        // The appended X record from the first part is removed so each table case starts from the
        // fixture's boundary.dat.
        test::WriteFile(Work("boundary.dat"), test::CaseFiles()["boundary.dat"]);
        sink.boxes.clear();
        batch.Parameters.clear();
        Add(table.type, "X", dir.file("q.prn"));
        // Table-valued boundaries and laterals for an unknown object fail instead, and lateral.dat
        // stays as it was.
        EXPECT_FALSE(Run());
        EXPECT_EQ(sink.Prompts(), (std::vector<std::string>{inconsistent, table.message}));
    }
    EXPECT_EQ(test::ReadFile(Work("lateral.dat")), before);

    sink.boxes.clear();
    batch.Parameters.clear();
    // Only B1 is left, so B3's reference-table record is missing and the message ends with an
    // empty name.
    test::WriteFile(Work("boundary.dat"), test::kB1 + "\r\n");
    Add(T::flow_qtref_boundary, "B3", dir.file("q.prn"));
    EXPECT_FALSE(Run());
    EXPECT_EQ(sink.Prompts().back(), "No existing VELDO definition found for boundary ")
        << "the reference boundary names no table";
}

TEST_F(JobInputUpdateTest, AModelFileThatCannotBeReadFailsTheWriter) {
    std::filesystem::remove(Work("boundary.dat"));
    Add(T::flow_hc_boundary, "B1", "1");
    EXPECT_FALSE(Run());
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{"No existing VELDO definition found for boundary B1",
                                        "Error 75 (Path/File access error: " + Work("boundary.dat") +
                                            ") in procedure WriteFlowBoundaryData of Module mod_Batch"}));
    EXPECT_FALSE(std::filesystem::exists(Work("boundary.dat")));

    sink.boxes.clear();
    batch.Parameters.clear();
    std::filesystem::remove(Work("initial.dat"));
    Add(T::ovlinitpoint, "I1", "1");
    // A missing initial.dat gives only a prompt carrying the object id and the path, and the
    // update still completes.
    EXPECT_TRUE(Run()) << "the initial level is only reported";
    EXPECT_EQ(sink.Prompts(), (std::vector<std::string>{
                                  "Path/File access error: " + Work("initial.dat") +
                                      " in WriteOvlInitData: \r\nID = I1\r\nFile = " + Work("initial.dat"),
                                  kDone}));
}

TEST_F(JobInputUpdateTest, GarbageTableRowsGoIntoTheTableAndTheFileStaysWhole) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded \0 and "row" in the string.
    const std::string binary = "\x01\x02\xff junk\0row"s;
    const std::string garbage = binary + "\r\n" + std::string(5000, 'x') + "\r\n\"unterminated\r\n<\r\n";
    test::WriteFile(dir.file("q.prn"), garbage);
    Add(T::flow_latbrt, "L1", dir.file("q.prn"));
    ASSERT_TRUE(Run());
    // Each row is copied as it is with " <" appended, a double quote becomes a single quote, and a
    // row that is already "<" is kept unchanged. So "\"unterminated" turns into "'unterminated <".
    const std::string rows = binary + " <\r\n" + std::string(5000, 'x') + " <\r\n'unterminated <\r\n<\r\n";
    std::string expected = test::CaseFiles()["lateral.dat"];
    expected.replace(expected.find(test::kL1), test::kL1.size(),
                     "FLBR id 'L1' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n" + rows + "tble flbr");
    EXPECT_EQ(test::ReadFile(Work("lateral.dat")), expected);
}

TEST_F(JobInputUpdateTest, CrossSectionDefinitionsThatDoNotExist) {
    const struct {
        std::string location, definition, message;
    } cases[] = {
        {"", "PD2",
         "Error in WriteFlowProfileDat_UpdateProfileDefinition: CRSN id for profile.dat file is empty"},
        {"P1", "", "Error in WriteFlowProfileDef: CRDS id for profile.def file is empty"},
        {"P1", "PD9",
         "Defined cross section definition with id 'PD9' does not exist in file " + Work("profile.def")},
        {"P9", "PD2",
         "Defined cross section definition with id 'P9' does not exist in file " + Work("profile.dat")},
        {"P5", "PD2",
         "Cross section location with id 'P5' in file " + Work("profile.dat") +
             " names no cross section definition (di) to replace"},
    };
    for (const auto& c : cases) {
        sink.boxes.clear();
        batch.Parameters.clear();
        Add(T::_1d_flow_profile_def, c.location, c.definition);
        EXPECT_FALSE(Run());
        EXPECT_EQ(sink.Prompts(), std::vector<std::string>{c.message});
    }
    // None of the failing cases changes profile.dat.
    EXPECT_EQ(test::ReadFile(Work("profile.dat")), test::CaseFiles()["profile.dat"]);
}

// The map tool's network as a dam or dambreak writer leaves it.
class FakeNetwork : public JobNetwork {
  public:
    explicit FakeNetwork(bool saves) : saves_(saves) {}
    // Records the flag it was given and succeeds or fails as chosen in the constructor, with
    // message "disk full" on failure.
    bool UpdateNetworkNtw(bool rainfallRunoffInUse, std::string& message) override {
        rainfallRunoff = rainfallRunoffInUse;
        message = saves_ ? "" : "disk full";
        return saves_;
    }
    bool rainfallRunoff = false;

  private:
    bool saves_;
};

TEST_F(JobInputUpdateTest, AChangedNetworkIsSavedAndSwitchesTheUpdateModeOff) {
    StartDiagnostics();
    batch.UseParsenUpdateMode = true;
    // With ThreeB on, the network is expected to be saved with rainfallRunoffInUse true.
    batch.CaseSettings.Modules.ThreeB = true;
    ModelFileCache files;
    FakeNetwork saving(true);
    JobUpdate update{messages, settings, batch, batch.WorkDir, files, nullptr, &saving, true};

    EXPECT_TRUE(FinishJobUpdate(update));
    EXPECT_TRUE(saving.rainfallRunoff);
    // After a successful save the update mode is written back as off (0).
    EXPECT_NE(test::ReadFile(Work("settings.dat")).find("UseParsenUpdateMode=0\r\n"), std::string::npos);
    EXPECT_EQ(DiagnosticsLines(),
              (std::vector<std::string>{"4 Saved updated network correctly.", "3 " + kDone}));

    // settings.dat is removed so that its absence shows a failed save skips the settings step.
    std::filesystem::remove(Work("settings.dat"));
    FakeNetwork failing(false);
    update.network = &failing;
    EXPECT_FALSE(FinishJobUpdate(update));
    EXPECT_EQ(DiagnosticsLines().back(), "1 Error while saving updated network: disk full");
    EXPECT_FALSE(std::filesystem::exists(Work("settings.dat")));
}

}  // namespace
}  // namespace vld
