/*
 * Tests the editor rules of the app layer against in-memory data or a temporary folder. Storing a
 * parameter-set draft keeps known PI-XML series and asks for new ones through an injected
 * callback. Deleting a set recounts the jobs. Other tests cover the class files offered for each
 * sub-parameter type, the definition labels and result data files offered for output, the ids read
 * from a result file, a stored output draft, and the options and about texts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AboutText.h"
#include "app/BatchOptions.h"
#include "app/ClassFileLists.h"
#include "app/OutputEditing.h"
#include "app/ParameterSetEditing.h"
#include "batch/BatchJobs.h"
#include "modelinput/RRDefinitionLists.h"
#include "results/ResultFileObject.h"
#include "run/RunTestSupport.h"

namespace vld {
namespace {

namespace fs = std::filesystem;

// The asks of the editor, recorded and answered in turn.
struct RecordedAsks {
    std::vector<std::string> titles;
    std::vector<std::string> answers;
    // The callback captures this, so the RecordedAsks must live as long as the callback is used.
    // Ask number n gets answers[n-1], and with no answers prepared every ask gets an empty string.
    // The test uses that empty string as a cancelled box.
    AskText Ask() {
        return [this](const std::string&, const std::string& title) {
            titles.push_back(title);
            return answers.empty() ? std::string() : answers[titles.size() - 1];
        };
    }
};

TEST(ParameterSetEditingTest, PiXmlClassesKeepTheirSeriesOrAskForThem) {
    ParameterSet set;
    set.Description = "Rain";
    set.NumberOfClasses = 1;
    set.SubParameters.push_back(
        {{{"old.xml", true, {"Station 1", "P.obs"}}}, enmSubParType::rainfallfile, "", "Rain"});
    ParameterSetDraft draft = DraftOf(set);
    draft.NumberOfClasses = 2;
    // The extension check ignores case: "new.XML" is still treated as a PI-XML file, as the last
    // check of this block expects.
    draft.SubParameters[0].Values = {"old.xml", "new.XML"};

    RecordedAsks asks;
    asks.answers = {"Station 2", "P.fc"};
    // SeriesLookupOf(set) supplies the series of the class already stored, so only the added file
    // leads to asks. Location is asked first, then parameter.
    StoreParameterSet(set, draft, SeriesLookupOf(set), asks.Ask());
    EXPECT_EQ(asks.titles, (std::vector<std::string>{"Enter location id:", "Enter parameter id:"}));
    ASSERT_EQ(set.SubParameters[0].Classes.size(), 2u);
    EXPECT_EQ(set.SubParameters[0].Classes[0].Series, (SeriesReference{"Station 1", "P.obs"}));
    EXPECT_EQ(set.SubParameters[0].Classes[1].Series, (SeriesReference{"Station 2", "P.fc"}));
    EXPECT_TRUE(set.SubParameters[0].Classes[1].IsXML_FLOX_PI_File);

    // A new set asks too; a cancelled box leaves the id empty.
    ParameterSet fresh;
    RecordedAsks cancelled;
    // An empty lookup knows no series, so even the only class asks twice. With no answers
    // prepared, both ids stay empty.
    StoreParameterSet(fresh, {"New", 1, {{"Rain", "", enmSubParType::rainfallfile, {"a.xml"}}}}, {},
                      cancelled.Ask());
    EXPECT_EQ(cancelled.titles.size(), 2u);
    EXPECT_EQ(fresh.SubParameters[0].Classes[0].Series, SeriesReference{});
}

// The job count is the product of the class counts: 2 * 3 * 4 = 24. Deleting set 2 removes "Set 3"
// (3 classes), so the index is 1-based, and the product becomes 2 * 4 = 8. The list is compacted
// at once, so ItemsDeleted stays false.
TEST(ParameterSetEditingTest, DeletingASetCompactsTheBatchAndItsJobs) {
    test::RecordingSink sink;
    Reporter messages(sink);
    BatchDefinition batch;
    for (int classes : {2, 3, 4}) {
        batch.Parameters.push_back({false, "Set " + std::to_string(classes), classes, {}});
    }
    GenerateJobs(messages, batch, ClearBatchDataStructure);
    ASSERT_EQ(batch.NumberOfJobs, 24);
    DeleteParameterSet(messages, batch, 2);
    ASSERT_EQ(batch.Parameters.size(), 2u);
    EXPECT_EQ(batch.Parameters[1].Description, "Set 4");
    EXPECT_EQ(batch.NumberOfJobs, 8);
    EXPECT_FALSE(batch.ItemsDeleted);
}

TEST(ClassFileListsTest, ListsMatchingFilesWithoutRegardToCaseAndWritesTheValue) {
    test::TempDir dir;
    const std::string maindir = dir.file("main"), project = dir.file("main/P.lit"), caseDir = project + "/1";
    fs::create_directories(maindir + "/fixed");
    fs::create_directories(caseDir);
    fs::create_directories(project + "/fixed");  // empty
    for (const char* name : {"STORM.BUI", "b.rks", "c.Xml", "d.txt", "e.wnd"}) {
        test::WriteFile(maindir + "/fixed/" + name, "");
    }
    test::WriteFile(caseDir + "/restart.v1.RDF", "");

    // The rainfall list reads maindir/fixed and matches extensions regardless of case, so .BUI,
    // .rks and .Xml are listed and .txt and .wnd are not. The value written for a choice is its
    // full path in that folder.
    const auto rain = ClassFileListOf(enmSubParType::rainfallfile, maindir, project, caseDir);
    ASSERT_TRUE(rain);
    EXPECT_EQ(rain->Title, "Select rainfall file");
    EXPECT_EQ(MatchingFiles(*rain), (std::vector<std::string>{"STORM.BUI", "b.rks", "c.Xml"}));
    EXPECT_EQ(ClassFileValue(*rain, "STORM.BUI"), maindir + "/fixed/STORM.BUI");

    // The flow restart list reads the case folder. Its written value is always
    // project/work/restart, whatever file name was chosen.
    const auto restart = ClassFileListOf(enmSubParType::flowrestart, maindir, project, caseDir);
    ASSERT_TRUE(restart);
    EXPECT_EQ(MatchingFiles(*restart), std::vector<std::string>{"restart.v1.RDF"});
    EXPECT_EQ(ClassFileValue(*restart, "restart.v1.RDF"), project + "/work/restart");

    // The rrrestart type has a list, but no file in these folders matches it. flow_hc_boundary has
    // no list at all.
    EXPECT_TRUE(MatchingFiles(*ClassFileListOf(enmSubParType::rrrestart, maindir, project, caseDir)).empty());
    EXPECT_FALSE(ClassFileListOf(enmSubParType::flow_hc_boundary, maindir, project, caseDir));
}

// The fixture mixes in CommandLineContext, which provides ctx, the temporary dir and Lines() with
// the reported messages.
class OutputEditingTest : public ::testing::Test, protected test::CommandLineContext {};

// Each sub-parameter type maps to one RR definition kind, and its labels come back in the order
// they were added. A kind with no entries, or a type with no kind, gives an empty list.
TEST_F(OutputEditingTest, ListDefinitionsOffersTheLabelsOfTheTypesKind) {
    ctx.RRLists.Of(RRDefinitionKind::Seepage).Add("clay", "S1");
    ctx.RRLists.Of(RRDefinitionKind::Seepage).Add("clay_S2", "S2");
    ctx.RRLists.Of(RRDefinitionKind::Storage).Add("meadow", "ST1");
    EXPECT_EQ(DefinitionLabels(ctx, enmSubParType::rr_up_seepdef),
              (std::vector<std::string>{"clay", "clay_S2"}));
    EXPECT_EQ(DefinitionLabels(ctx, enmSubParType::rr_up_stordef), std::vector<std::string>{"meadow"});
    EXPECT_TRUE(DefinitionLabels(ctx, enmSubParType::rr_up_alfadef).empty());
    EXPECT_TRUE(DefinitionLabels(ctx, enmSubParType::flow_hc_boundary).empty());
}

// A choice needs an active module and a file that exists in the case folder. Module and file names
// are compared without regard to case. Choice numbers are 1-based positions in OutputOptions:
// calcpnt.his is 1 and REACHSEG.his is 4. missing.his is dropped because it has no file. The
// Channel flag enables the "Flow" entries, and rr.his appears only once ThreeB enables "RR".
TEST_F(OutputEditingTest, DataFilesAreThoseOfActiveModulesThatExist) {
    ctx.Environment.CurrentCase.CaseDir = dir.file("case");
    fs::create_directories(dir.file("case"));
    ctx.Settings.OutputOptions = {{"calcpnt.his", "Flow", "Levels"},
                                  {"rr.his", "RR", "Runoff"},
                                  {"missing.his", "FLOW", "Gone"},
                                  {"REACHSEG.his", "flow", "Reaches"}};
    for (const char* name : {"calcpnt.his", "rr.his", "reachseg.his"}) {
        test::WriteFile(dir.file("case/") + name, "");
    }
    ctx.Batch.CaseSettings.Modules.Channel = true;
    EXPECT_EQ(DataFileChoices(ctx), (std::vector<DataFileChoice>{{1, "Levels"}, {4, "Reaches"}}));
    ctx.Batch.CaseSettings.Modules.ThreeB = true;
    EXPECT_EQ(DataFileChoices(ctx).size(), 3u);
    EXPECT_FALSE(ModuleActive("GW", {}));
}

TEST_F(OutputEditingTest, ResultFileIdsInFileOrderAndBadFilesReported) {
    ResultFileObject files;
    ResultData data({"C", "A", "B"}, {"Water level", "Discharge"}, {0, 3600});
    ASSERT_EQ(files.PutData(dir.file("r.his"), data, {"t", "", ""}), 0);
    // Ids come back in file order, C, A, B, not sorted.
    const auto ids = ReadResultFileIds(ctx.Messages, files, dir.file("r.his"));
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->Locations, (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(ids->Parameters, (std::vector<std::string>{"Water level", "Discharge"}));

    const std::string whole = test::ReadFile(dir.file("r.his"));
    test::WriteFile(dir.file("cut.his"), whole.substr(0, 170));
    // A file cut to 170 bytes and a file that does not exist are reported with the same last
    // message line.
    for (const char* bad : {"cut.his", "none.his"}) {
        EXPECT_FALSE(ReadResultFileIds(ctx.Messages, files, dir.file(bad))) << bad;
        EXPECT_EQ(Lines().back(), "1 File does not exist: " + dir.file(bad));
    }
}

TEST(OutputDraftTest, StoresTheEditorsFields) {
    OutputDefinition output;
    output.OutputFileIdx = 2;
    // The time shift text uses a comma ("0,5") and is stored as 0.5. DraftOf writes it back with a
    // point. A std::nullopt file index leaves the earlier OutputFileIdx in place.
    OutputDraft draft{"Level at B", "B", 2, "0,5", std::nullopt, 4003, 1};
    StoreOutput(output, draft, 3, ".");
    EXPECT_EQ(output.OutputExportLocation, "Level at B");
    EXPECT_EQ(output.OutputID, "B");
    EXPECT_EQ(output.OutputParamIdx, 2);
    EXPECT_DOUBLE_EQ(output.OutputTimeShift, 0.5);
    EXPECT_EQ(output.OutputFileIdx, 2);  // no file chosen: kept
    EXPECT_EQ(output.OutputFunctionIdx, 4003);
    EXPECT_EQ(output.OutputFormatIdx, 1);
    EXPECT_EQ(DraftOf(output).TimeShiftText, "0.5");
}

// WriteDiagnostics is true while a diagnostics file name is set, and applying false clears that
// name. StoredFilesText joins the '|' parts with ", ". The version text pads the minor number to
// two digits and the revision to four, so 2, 13, 456 gives 2.13.0456.
TEST_F(OutputEditingTest, OptionsAndAboutTexts) {
    ctx.Environment.FloxDiagnosticsFile = "diag.xml";
    BatchOptions options = BatchOptionsOf(ctx);
    EXPECT_TRUE(options.WriteDiagnostics);
    options.WriteDiagnostics = false;
    options.StoreWorkDir = true;
    ApplyBatchOptions(ctx, options);
    EXPECT_EQ(ctx.Environment.FloxDiagnosticsFile, "");
    EXPECT_TRUE(ctx.Batch.StoreWorkDir);
    EXPECT_EQ(StoredFilesText("*.his|*.dat|*.txt"), "*.his, *.dat, *.txt");

    EXPECT_EQ(AboutVersionText(1, 0, 0), "Version 1.00.0000");
    EXPECT_EQ(AboutVersionText(2, 13, 456), "Version 2.13.0456");
    const auto info = SystemInformationText("6.4.2", "vldbatch.ini", "options.ini", ",");
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("Qt: 6.4.2\n"), std::string::npos);
    EXPECT_NE(info->find("Decimal separator: ,\n"), std::string::npos);
}

}  // namespace
}  // namespace vld
