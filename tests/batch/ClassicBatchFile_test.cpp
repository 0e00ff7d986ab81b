/*
 * Checks the classic batch file, an INI-style text of sections such as General, Parameters, Jobs,
 * Output and States. Tests write a batch with Write_VBF_File and compare exact bytes, load
 * hand-written or re-encoded files with Load_VBF_File, and round-trip whole definitions.
 * Load_VBF_File reads through the fixture's environment: it sets the current case from the file,
 * asks confirmBaseCase, and reports into the sink, whose boxes each test inspects.
 * Load_VBF_Activities is also driven directly on one section read by clsReadIniSection.
 */
#include "batch/ClassicBatchFile.h"

#include <gtest/gtest.h>

#include "base/TextEncoding.h"
#include "batch/BatchTestSupport.h"
#include "services/clsReadIniSection.h"

namespace vld {
namespace {

using test::ReadFile;
using test::WriteFile;

class ClassicBatchFileTest : public test::BatchFileTest {
  protected:
    // Loads a file written by the test into a fresh batch.
    BatchDefinition Load(const std::string& text, bool expectLoaded = true) {
        // Every call overwrites in.vbf and loads into a new batch. The result is checked here, so
        // tests of broken files pass expectLoaded false.
        WriteFile(Path("in.vbf"), text);
        BatchDefinition batch;
        batch.BatchFile = Path("in.vbf");
        EXPECT_EQ(Load_VBF_File(messages, environment, batch, confirmBaseCase), expectLoaded);
        return batch;
    }
};

// The expected text shows the writer's rules. Keys come in a fixed order with CRLF and blank lines
// between blocks. Paths under Maindir are written relative to it (CaseDir=proj.lit/3), while
// DataPath stays absolute. Booleans are 0 or -1, side-view paths are trimmed, and extra keys
// appear only for the PI XML class.
TEST_F(ClassicBatchFileTest, WritesKeysInOrderWithBlankLinesAndCrLf) {
    BatchDefinition batch;
    batch.BatchFile = Path("b.vbf");
    batch.Version = 2.1f;
    batch.DataPath = Path("data");
    batch.SideViewPaths = {"  route.ids "};
    ParameterSet& set = batch.Parameters.emplace_back();
    set.Description = "Rain";
    set.NumberOfClasses = 2;
    SubParameter& events = set.SubParameters.emplace_back();
    events.Type = enmSubParType::rainfallfile;
    events.Description = "Rain";
    events.Classes = {{"r1.bui", false, {}}, {"rain.XML", true, {"L1", "P.obs"}}};
    GenerateJobs(messages, batch, {});
    batch.JobName.Set(1, "Dry");
    batch.StoreDir.Set(2, "/x/keep");
    // The deleted first output is not written, so the second is numbered 1 and the count is 1.
    batch.Outputs.resize(2);
    batch.Outputs[0].Deleted = true;
    OutputDefinition& output = batch.Outputs[1];
    output.OutputID = "N1";
    output.OutputExportLocation = "N1 level";
    output.OutputExportParameter = "H.sim";
    output.OutputFileIdx = 1;
    output.OutputTimeShift = 0.25;
    output.OutputHisFile = "h.his";
    batch.StateXmlOutputFile = "states.xml";
    batch.States = {{Path("st/in.xml"), Path("st/out.xml")}};

    Write_VBF_File(messages, environment, batch);

    const std::string expected =
        "[General]\r\nVersion=2.1\r\nMaindir=" + root +
        "\r\nNetDir=/veldo/net\r\nShowTablesFlipped=0\r\nCaseDir=proj.lit/3\r\nCaseName=Base\r\n"
        "ProjectDir=proj.lit\r\nResultsHisFile=\r\nDataPath=" +
        root +
        "/data\r\nResultsSaved=0\r\nParInfoFile=\r\nStoreWorkDir=0\r\nWorkDirStored=0\r\n"
        "StoreOutputInOneFile=0\r\nStoreFLOXState=0\r\nFloxDiagnosticsFile=diag/"
        "run.xml\r\nSkipTimesteps=0\r\n"
        "ClearWorkingDirectories=-1\r\nUseParsenUpdateMode=0\r\nParsenMinimumTimeSeriesLength=0\r\n"
        "ParsenSourceFiles=\r\n\r\n"
        "[SideViewPaths]\r\nNumberOfSideViewPaths=1\r\n1 SideViewPath=route.ids\r\n\r\n"
        "[Parameters]\r\nNumberOfParameters=1\r\n\r\n1 Description=Rain\r\n1 NumberOfSubPar=1\r\n"
        "1 NumberOfClasses=2\r\n\r\n1 SubPar1Type=1\r\n1 SubPar1Description=Rain\r\n1 "
        "SubPar1Class1=r1.bui\r\n"
        "1 SubPar1Class2=rain.XML\r\n1 SubPar1Class2IsXML_FLOX_PI_File=-1\r\n1 SubPar1Class2LocationID=L1\r\n"
        "1 SubPar1Class2ParameterID=P.obs\r\n\r\n\r\n"
        "[Jobs]\r\nNumberOfJobs=2\r\n\r\n1 Job, Par 1=1\r\n1 Job, StoreDir=" +
        root +
        "/data/Job00001\r\n1 Job, JobName=Dry\r\n\r\n2 Job, Par 1=2\r\n2 Job, StoreDir=/x/keep\r\n"
        "2 Job, JobName=\r\n\r\n\r\n"
        "[Output]\r\nNumberOfOutputVariables=1\r\n\r\n\r\n1 Output ID=N1\r\n1 Output Export Location=N1 "
        "level\r\n"
        "1 Output Export Parameter=H.sim\r\n1 Output File=\r\n1 Output FileIdx=1\r\n1 Output ParamIdx=1\r\n"
        "1 Output TimeShift=0.25\r\n1 Output FunctionIdx=0\r\n1 Output FormatIdx=0\r\n1 Output "
        "HisFile=h.his\r\n"
        "\r\n\r\n"
        "[States]\r\nStateXmlOutputFile=states.xml\r\nNrOfStates=1\r\n\r\n1 ReadLocation=st/in.xml\r\n"
        "1 WriteLocation=st/out.xml\r\n\r\n";
    EXPECT_EQ(ReadFile(batch.BatchFile), expected);
    // Job 1 had no store folder, so the writer filled in DataPath/Job00001 in the batch itself as
    // well as in the file.
    EXPECT_EQ(batch.StoreDir[1], root + "/data/Job00001");
    EXPECT_TRUE(sink.boxes.empty());
}

// Fields the classic file does not hold (XML outputs, profiles, OpenMI, UseParsen) are set on the
// target before loading and copied into expected. The comparison therefore shows that loading
// leaves them alone while every stored field comes back.
TEST_F(ClassicBatchFileTest, RoundTripKeepsEveryStoredFieldAndRewritesIdenticalBytes) {
    BatchDefinition original = SampleBatch("sample.vbf");
    original.PreProcessingText = "SkipPreProcessing=-1\r\nFilesToKill=1\r\n1 KillFile=old.txt";
    original.PreProcessingActivities = {true, {{ActivityAction::Destroy, "old.txt", "", "", ""}}};
    original.PostProcessingText = "NrOfTasks=1\r\n1 Task=post.exe -a\r\n1 TaskDiagFile=post.xml";
    original.PostProcessingActivities = {false, {{ActivityAction::Run, "", "", "post.exe -a", "post.xml"}}};
    original.MapStackText =
        "FileName=maps.xml\r\nFileMask=*.asc\r\nGeoDatum=RD\r\nlocationId=grid\r\nparameterId=H\r\n"
        "TimeStepString=hour\r\nTimeZone=1\r\nModule=1";
    original.MapStacks = {{true, "maps.xml", "RD", "1", "grid", "H", "hour", "*.asc", 1}};
    Write_VBF_File(messages, environment, original);

    BatchDefinition loaded;
    loaded.BatchFile = original.BatchFile;
    loaded.XmlOutputFiles = {{"adapter.xml", 3}};
    loaded.LongitudinalProfileOutputs.emplace_back().OutputFileName = "profile.xml";
    loaded.OpenMI.present = true;
    loaded.UseParsen = true;
    BatchDefinition expected = original;
    expected.XmlOutputFiles = loaded.XmlOutputFiles;
    expected.LongitudinalProfileOutputs = loaded.LongitudinalProfileOutputs;
    expected.OpenMI = loaded.OpenMI;
    expected.UseParsen = true;
    const cCase baseCase = environment.CurrentCase;
    // Clearing the current case shows that loading takes the case and project names back from the
    // file.
    environment.CurrentCase = {};

    ASSERT_TRUE(Load_VBF_File(messages, environment, loaded, confirmBaseCase));
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(environment.CurrentCase.CaseName, baseCase.CaseName);
    EXPECT_EQ(environment.CurrentCase.ProjectName, "proj");

    const std::string written = ReadFile(original.BatchFile);
    // The case is restored before rewriting, since the written case keys come from it. The second
    // write must then match the first byte for byte.
    environment.CurrentCase = baseCase;
    Write_VBF_File(messages, environment, loaded);
    EXPECT_EQ(ReadFile(original.BatchFile), written);
}

// Descriptions of subparameters and outputs are not read back. With ObjectID empty, the
// description "Events" returns as the ObjectID, while a set ObjectID such as B1 stays as it is.
TEST_F(ClassicBatchFileTest, DescriptionOfSubParametersAndOutputsIsNotKept) {
    BatchDefinition original = SampleBatch("sample.vbf");
    original.Parameters[0].SubParameters[0].ObjectID.clear();
    original.Parameters[0].SubParameters[0].Description = "Events";
    original.Parameters[1].SubParameters[0].Description = "Level at B1";
    original.Outputs[0].Description = "Water level";
    Write_VBF_File(messages, environment, original);
    BatchDefinition loaded;
    loaded.BatchFile = original.BatchFile;
    ASSERT_TRUE(Load_VBF_File(messages, environment, loaded, confirmBaseCase));
    EXPECT_EQ(loaded.Parameters[0].SubParameters[0].ObjectID, "Events");
    EXPECT_EQ(loaded.Parameters[0].SubParameters[0].Description, "");
    EXPECT_EQ(loaded.Parameters[1].SubParameters[0].ObjectID, "B1");
    EXPECT_EQ(loaded.Outputs[0].Description, "");
}

// The stored type number is converted according to the file's version, and a comma works as the
// decimal separator. Version "2,0" converts like 2, and "2,1" is read as 2.1, which keeps types as
// stored. Every loaded batch carries version 2.1.
TEST_F(ClassicBatchFileTest, OldVersionsConvertTypeNumbers) {
    struct Row {
        const char* version;
        int stored;
        int loaded;
    };
    const Row rows[] = {{"1", 101, 29},  {"1", 108, 36},  {"1", 150, 37}, {"1", 201, 38}, {"1", 204, 41},
                        {"1", 23, 23},   {"2", 23, 20},   {"2", 19, 19},  {"2", 40, 37},  {"2.1", 23, 23},
                        {"2,1", 23, 23}, {"2,1", 40, 40}, {"2,0", 23, 20}};
    for (const Row& row : rows) {
        const BatchDefinition batch =
            Load(std::string("[General]\r\nVersion=") + row.version +
                 "\r\n[Parameters]\r\nNumberOfParameters=1\r\n1 NumberOfSubPar=1\r\n"
                 "1 NumberOfClasses=1\r\n1 SubPar1Type=" +
                 std::to_string(row.stored) + "\r\n");
        ASSERT_EQ(batch.Parameters.size(), 1u);
        EXPECT_EQ(static_cast<int>(batch.Parameters[0].SubParameters[0].Type), row.loaded)
            << row.version << " " << row.stored;
        EXPECT_EQ(batch.Version, 2.1f);
    }
    EXPECT_TRUE(sink.boxes.empty());
}

// Editors of other programs save with a byte-order mark, some in UTF-16; the file reads the same.
TEST_F(ClassicBatchFileTest, FilesWithAByteOrderMarkReadAsWithout) {
    const std::string text =
        "[General]\r\nVersion=2.1\r\nCaseName=Base\r\n[Parameters]\r\nNumberOfParameters=1\r\n"
        "1 NumberOfSubPar=1\r\n1 NumberOfClasses=1\r\n1 SubPar1Type=23\r\n1 "
        "SubPar1Class1=h\xC3\xB6he.prn\r\n";
    for (const TextFileEncoding encoding :
         {TextFileEncoding::Utf8WithMark, TextFileEncoding::Utf16LittleEndian,
          TextFileEncoding::Utf16BigEndian}) {
        const std::string content = EncodeFileText(text, encoding);
        // Cleared each time so the expectation shows the case name was read from this encoding.
        environment.CurrentCase.CaseName.clear();
        const BatchDefinition batch = Load(content);
        EXPECT_EQ(environment.CurrentCase.CaseName, "Base");
        ASSERT_EQ(batch.Parameters.size(), 1u);
        EXPECT_EQ(batch.Parameters[0].SubParameters[0].Type, enmSubParType::ovlboundline_qt);
        EXPECT_EQ(batch.Parameters[0].SubParameters[0].Classes[0].Value, "h\xC3\xB6he.prn");
    }
    EXPECT_TRUE(sink.boxes.empty());
}

// Without a version the file is read as version 1, so type 150 becomes evapfile as in the
// version-1 row, and one exclamation box warns.
TEST_F(ClassicBatchFileTest, MissingVersionWarnsAndReadsAsVersionOne) {
    const BatchDefinition batch = Load(
        "[Parameters]\r\nNumberOfParameters=1\r\n1 NumberOfSubPar=1\r\n1 NumberOfClasses=1\r\n1 "
        "SubPar1Type=150\r\n");
    EXPECT_EQ(batch.Parameters[0].SubParameters[0].Type, enmSubParType::evapfile);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt,
              "Can not read version number from VBF_File. Unexpected other errors may occur.");
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Exclamation);
}

// Whether a class is a PI XML file follows the extension of its value, not the stored flag. The
// .XML class without the flag gets its location and parameter, while rain.bui with the flag set
// stays a plain class without them.
TEST_F(ClassicBatchFileTest, SeriesKeysAreReadOnlyForPiXmlClassValues) {
    const BatchDefinition batch = Load(
        "[General]\r\nVersion=2.1\r\n[Parameters]\r\nNumberOfParameters=1\r\n1 NumberOfSubPar=1\r\n"
        "1 NumberOfClasses=2\r\n1 SubPar1Type=1\r\n1 SubPar1Class1=flox\\rain.XML\r\n"
        "1 SubPar1Class1LocationID=L1\r\n1 SubPar1Class1ParameterID=P.obs\r\n1 SubPar1Class2=rain.bui\r\n"
        "1 SubPar1Class2IsXML_FLOX_PI_File=-1\r\n1 SubPar1Class2LocationID=L2\r\n1 "
        "SubPar1Class2ParameterID=P2\r\n");
    const auto& classes = batch.Parameters[0].SubParameters[0].Classes;
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0], (ClassEntry{"flox\\rain.XML", true, {"L1", "P.obs"}}));
    EXPECT_EQ(classes[1], (ClassEntry{"rain.bui", false, {}}));
}

// A deleted copy of the second set is put first, and the job row gives it class 3. After writing,
// the deleted set is gone, the other two are renumbered 1 and 2, and job 1 keeps their classes 2
// and 1.
TEST_F(ClassicBatchFileTest, DeletedSetsAndOutputsAreLeftOutAndTheOthersMoveUp) {
    BatchDefinition batch = SampleBatch("sample.vbf");
    batch.Parameters.insert(batch.Parameters.begin(), batch.Parameters[1]);
    batch.Parameters[0].Deleted = true;
    batch.Parameters[0].Description = "Gone";
    batch.Outputs[0].Deleted = true;
    batch.JobClassIndex.Recreate(1, 3);
    batch.NumberOfJobs = 1;
    batch.JobClassIndex(1, 1) = 3;
    batch.JobClassIndex(1, 2) = 2;
    batch.JobClassIndex(1, 3) = 1;
    Write_VBF_File(messages, environment, batch);

    const std::string text = ReadFile(batch.BatchFile);
    EXPECT_NE(text.find("NumberOfParameters=2\r\n\r\n1 Description=Rain\r\n"), std::string::npos);
    EXPECT_NE(text.find("2 Description=Boundaries\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Gone"), std::string::npos);
    EXPECT_NE(text.find("1 Job, Par 1=2\r\n1 Job, Par 2=1\r\n1 Job, StoreDir"), std::string::npos);
    EXPECT_NE(text.find("NumberOfOutputVariables=1\r\n\r\n\r\n1 Output ID=R7\r\n"), std::string::npos);
}

// The file holds only General and an empty Output, yet every list the batch held before is emptied
// and the job count is 0.
TEST_F(ClassicBatchFileTest, MissingSectionsLeaveNoItems) {
    BatchDefinition batch = SampleBatch("sample.vbf");
    batch.MapStacks.emplace_back();
    batch.PreProcessingActivities.Activities.emplace_back();
    WriteFile(batch.BatchFile, "[General]\r\nVersion=2.1\r\n[Output]\r\nNumberOfOutputVariables=0\r\n");
    ASSERT_TRUE(Load_VBF_File(messages, environment, batch, confirmBaseCase));
    EXPECT_TRUE(batch.Parameters.empty());
    EXPECT_EQ(batch.NumberOfJobs, 0);
    EXPECT_TRUE(batch.Outputs.empty());
    EXPECT_TRUE(batch.States.empty());
    EXPECT_TRUE(batch.SideViewPaths.empty());
    EXPECT_TRUE(batch.MapStacks.empty());
    EXPECT_TRUE(batch.PreProcessingActivities.Activities.empty());
}

// The user's comma separator must not reach the file: 0.5 is written with a point and read back as
// 0.5.
TEST_F(ClassicBatchFileTest, TimeShiftIsWrittenWithAPointWhateverTheUserSeparator) {
    environment.DecimalSeparator = ",";
    BatchDefinition batch = SampleBatch("sample.vbf");
    Write_VBF_File(messages, environment, batch);
    EXPECT_NE(ReadFile(batch.BatchFile).find("2 Output TimeShift=0.5\r\n"), std::string::npos);
    BatchDefinition loaded;
    loaded.BatchFile = batch.BatchFile;
    ASSERT_TRUE(Load_VBF_File(messages, environment, loaded, confirmBaseCase));
    EXPECT_EQ(loaded.Outputs[1].OutputTimeShift, 0.5);
}

// The folder is made during loading and reported once as a prompt.
TEST_F(ClassicBatchFileTest, MissingDataPathFolderIsCreatedAndReported) {
    const BatchDefinition batch = Load("[General]\r\nVersion=2.1\r\nDataPath=" + root + "/new/data\r\n");
    EXPECT_EQ(batch.DataPath, root + "/new/data");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/new/data"));
    EXPECT_EQ(sink.Prompts(),
              std::vector<std::string>{"The defined output file path did not exist and is created: " + root +
                                       "/new/data"});
}

// The file lists tasks, moves, copies and kills in that order, yet the built list is kills,
// copies, moves, then tasks. The activity already present is dropped, and SkipPreProcessing=1 sets
// SkipActivities.
TEST_F(ClassicBatchFileTest, ActivitiesAreBuiltDestroyCopyMoveRun) {
    WriteFile(Path("a.vbf"),
              "[PreProcessing]\r\nNrOfTasks=1\r\n1 Task=t.exe\r\n1 TaskDiagFile=t.xml\r\nFilesToMove=1\r\n"
              "1 MoveFileSource=m1\r\n1 MoveFileDestination=m2\r\nFilesToCopy=1\r\n1 CopyFileSource=c1\r\n"
              "1 CopyFileDestination=c2\r\nFilesToKill=2\r\n1 KillFile=k1\r\n2 "
              "KillFile=k2\r\nSkipPreProcessing=1\r\n");
    clsReadIniSection section;
    section.File = Path("a.vbf");
    section.Section = "PreProcessing";
    ASSERT_TRUE(section.ReadSection(true));
    ProcessingActivities activities;
    activities.Activities.emplace_back();
    ItemBudget budget(1000);
    Load_VBF_Activities(messages, activities, section, budget);
    const std::vector<Activity> expected = {{ActivityAction::Destroy, "k1", "", "", ""},
                                            {ActivityAction::Destroy, "k2", "", "", ""},
                                            {ActivityAction::Copy, "c1", "c2", "", ""},
                                            {ActivityAction::Move, "m1", "m2", "", ""},
                                            {ActivityAction::Run, "", "", "t.exe", "t.xml"}};
    EXPECT_TRUE(activities.SkipActivities);
    EXPECT_EQ(activities.Activities, expected);
}

// Each row fails in a different way: text where a number belongs, a set without NumberOfClasses, a
// boolean that is neither a number nor True/False, a number too large for its field, and counts
// reported as Out of memory. Each gives one exclamation box naming the error, and the load returns
// false.
TEST_F(ClassicBatchFileTest, BrokenFilesAreReportedAndFail) {
    const std::string set =
        "[General]\r\nVersion=2.1\r\n[Parameters]\r\nNumberOfParameters=1\r\n1 NumberOfSubPar=1\r\n";
    const std::pair<std::string, std::string> rows[] = {
        {set + "1 NumberOfClasses=two\r\n", "Type mismatch"},
        {set, "Type mismatch"},
        {"[General]\r\nVersion=2.1\r\nStoreWorkDir=yes\r\n", "Type mismatch"},
        {"[General]\r\nVersion=2.1\r\nSkipTimesteps=1e30\r\n", "Overflow"},
        {"[General]\r\nVersion=2.1\r\n[Jobs]\r\nNumberOfJobs=2000000000\r\n", "Out of memory"},
        {set + "1 NumberOfClasses=100000000\r\n", "Out of memory"},
    };
    for (const auto& [text, error] : rows) {
        sink.boxes.clear();
        Load(text, false);
        ASSERT_EQ(sink.boxes.size(), 1u) << text;
        EXPECT_EQ(sink.boxes[0].prompt,
                  "Error while loading file in routine Load_VBF_File: " + error + "\r\nOperation Cancelled");
        EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Exclamation);
    }
}

// True and false match case-insensitively, any non-zero number is true, and spaces around a number
// are allowed.
TEST_F(ClassicBatchFileTest, BooleansAcceptNumbersAndTrueFalse) {
    const BatchDefinition batch = Load(
        "[General]\r\nVersion=2.1\r\nStoreWorkDir=True\r\nResultsSaved=2\r\nStoreFLOXState=false\r\n"
        "WorkDirStored= 0 \r\n");
    EXPECT_TRUE(batch.StoreWorkDir);
    EXPECT_TRUE(batch.ResultsSaved);
    EXPECT_FALSE(batch.StoreFLOXState);
    EXPECT_FALSE(batch.WorkDirStored);
}

// A file that does not exist only makes the load return false.
TEST_F(ClassicBatchFileTest, AbsentFileFailsWithoutMessage) {
    BatchDefinition batch;
    batch.BatchFile = Path("none.vbf");
    EXPECT_FALSE(Load_VBF_File(messages, environment, batch, confirmBaseCase));
    EXPECT_TRUE(sink.boxes.empty());
}

// The project name is taken from ProjectDir, with ".lit" dropped, before the case check. Once the
// case is refused, no set is read and a single fatal message is shown.
TEST_F(ClassicBatchFileTest, UnconfirmedBaseCaseStopsTheLoad) {
    baseCaseConfirmed = false;
    const BatchDefinition batch = Load(
        "[General]\r\nVersion=2.1\r\nProjectDir=missing.lit\r\nCaseName=Base\r\n"
        "[Parameters]\r\nNumberOfParameters=1\r\n1 Description=Rain\r\n1 NumberOfClasses=1\r\n",
        false);
    EXPECT_EQ(environment.CurrentCase.ProjectName, "missing");
    EXPECT_TRUE(batch.Parameters.empty());
    EXPECT_EQ(sink.Prompts(),
              std::vector<std::string>{"Fatal error(s) while loading file.\r\nOperation Cancelled."});
}

}  // namespace
}  // namespace vld
