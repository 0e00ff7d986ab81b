/*
 * Exercises the XML batch format end to end: a BatchDefinition is written with Write_XML_File, the
 * file text is read back and either checked against the shipped schema or searched for exact
 * fragments, and Load_XML_File reads it into a fresh or prefilled batch. The fixture's message
 * sink collects each message box, so tests assert on sink.boxes and sink.Prompts to see what was
 * reported. Most tests write before they load, because the written file is the input of that load.
 * Some instead write raw document text with WriteFile to reach cases the writer never produces.
 */
#include "batch/XmlBatchFile.h"

#include <gtest/gtest.h>

#include "batch/BatchTestSupport.h"
#include "batch/SchemaValidation.h"

namespace vld {
namespace {

using test::ReadFile;
using test::WriteFile;

// Adds two helpers to the shared batch fixture: FullBatch, which fills the parts a minimal sample
// leaves empty, and LoadFrom, which reads a file into an empty batch.
class XmlBatchFileTest : public test::BatchFileTest {
  protected:
    // The sample batch with every part only the XML format stores.
    BatchDefinition FullBatch() {
        BatchDefinition batch = SampleBatch("sample.xml");
        batch.Parameters[0].SubParameters[0].Description = "Rain events";
        batch.Parameters[1].SubParameters[0].Description = "Level at B1";
        batch.Outputs[0].Description = "Water level";
        batch.JobName.Set(3, "  ");  // blanks only, kept as they are
        // Ampersand, angle brackets, CR LF, tab and leading and trailing blanks must all survive
        // escaping on write and come back unchanged, because the round trip compares the whole
        // batch.
        batch.JobName.Set(4, " a & <b>\r\n\tc ");
        batch.XmlOutputFiles = {{Path("out/a.xml"), 1}, {Path("out/b.xml"), 45}};
        LongitudinalProfileOutput& profile = batch.LongitudinalProfileOutputs.emplace_back();
        profile = {"profile.xml",
                   "RD",
                   "1",
                   {{"river", "H.sim", 2, "Waterlevel", {{"N1", "km 1"}, {"N2", "km 2"}}}}};
        batch.OpenMI = {true, true, "model.opr", "openmi.exe model.opr", "openmi.xml"};
        batch.UseParsen = true;
        batch.PreProcessingActivities = {true,
                                         {{ActivityAction::Copy, "a.txt", "b.txt", "", ""},
                                          {ActivityAction::Destroy, "old.txt", "", "", ""},
                                          {ActivityAction::Move, "c.txt", "d.txt", "", ""}}};
        batch.PostProcessingActivities = {false, {{ActivityAction::Run, "", "", "post.exe -a", "post.xml"}}};
        batch.MapStacks = {{true, "maps.xml", "RD", "1", "grid", "H", "hour", "*.asc", 1},
                           {false, "maps2.xml", "RD", "", "grid", "Q", "day", "*.asc", 0}};
        return batch;
    }

    // Only BatchFile is set, so every other field the load fills comes from the document.
    // EXPECT_TRUE rather than ASSERT lets a test go on and inspect a batch whose load reported
    // part errors but still returned true.
    BatchDefinition LoadFrom(const std::string& file) {
        BatchDefinition batch;
        batch.BatchFile = file;
        EXPECT_TRUE(Load_XML_File(messages, environment, batch, confirmBaseCase));
        return batch;
    }
};

TEST_F(XmlBatchFileTest, RoundTripKeepsEveryFieldAndRewritesIdenticalBytes) {
    BatchDefinition original = FullBatch();
    Write_XML_File(messages, environment, original);
    // The streamed prompt is evaluated only when the assertion fails, and then boxes holds at
    // least one entry, so the index is in range.
    ASSERT_TRUE(sink.boxes.empty()) << sink.boxes[0].prompt;
    const std::string written = ReadFile(original.BatchFile);
    EXPECT_EQ(test::SchemaErrors(written), "");

    // The current case and the directories are cleared before loading, so the checks further down
    // prove the load restores them from the document rather than keeping what was there.
    const cCase baseCase = environment.CurrentCase;
    environment.CurrentCase = {};
    environment.Maindir = environment.NetDir = environment.FloxDiagnosticsFile = "";
    BatchDefinition loaded = LoadFrom(original.BatchFile);
    // The expected batch is the original with the few fields the XML format derives or does not
    // store adjusted, so a single equality covers every other field.
    BatchDefinition expected = original;
    expected.Parameters[0].SubParameters[0].ObjectID = "Rain events";  // a label: the description
    expected.Outputs[1].Description = "Q peak";                        // the export location
    for (OutputDefinition& output : expected.Outputs) {
        output.OutputFile.clear();  // set by a run, stored by the classic format only
        output.OutputHisFile.clear();
        output.Values = {};
    }
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(environment.CurrentCase, baseCase);
    EXPECT_EQ(environment.Maindir, root);
    EXPECT_EQ(environment.FloxDiagnosticsFile, Path("diag/run.xml"));

    // Writing the loaded batch again must give the same bytes as the first write, so the writer
    // output depends only on the batch and the load keeps everything the writer stores.
    Write_XML_File(messages, environment, loaded);
    EXPECT_EQ(ReadFile(original.BatchFile), written);
}

// A batch with one set, one class and one sub-parameter, jobs from GenerateJobs, and empty
// directories checks that the smallest output still fits the schema.
TEST_F(XmlBatchFileTest, WrittenFilesFitTheShippedSchema) {
    BatchDefinition minimal;
    minimal.BatchFile = Path("minimal.xml");
    ParameterSet& set = minimal.Parameters.emplace_back();
    set.NumberOfClasses = 1;
    set.SubParameters.push_back({{{"7", false, {}}}, enmSubParType::ovlinitpoint, "", "P1"});
    GenerateJobs(messages, minimal, {});
    environment.Maindir.clear();
    environment.NetDir.clear();
    environment.FloxDiagnosticsFile.clear();
    for (BatchDefinition* batch : {&minimal}) {
        Write_XML_File(messages, environment, *batch);
        EXPECT_EQ(test::SchemaErrors(ReadFile(batch->BatchFile)), "");
    }
    EXPECT_TRUE(sink.boxes.empty());
}

// The document holds only the general part. Fields without an element keep their earlier values,
// except MapStacks: the stack added at 122 is gone after loading.
TEST_F(XmlBatchFileTest, AbsentElementsLeaveTheBatchAsItWas) {
    BatchDefinition batch = SampleBatch("sample.xml");
    WriteFile(batch.BatchFile,
              "<veldoAdvancedBatch xmlns=\"http://www.vldbatch.org/flox\"><general><version>1</version>"
              "<projectDir>proj.lit</projectDir><caseName>Base</caseName></general></veldoAdvancedBatch>");
    batch.MapStacks.emplace_back();
    const BatchDefinition before = batch;
    ASSERT_TRUE(Load_XML_File(messages, environment, batch, confirmBaseCase));
    EXPECT_EQ(batch.Parameters, before.Parameters);
    EXPECT_EQ(batch.NumberOfJobs, before.NumberOfJobs);
    EXPECT_EQ(batch.Outputs.size(), before.Outputs.size());
    EXPECT_EQ(batch.States, before.States);
    EXPECT_TRUE(batch.MapStacks.empty());
    EXPECT_EQ(environment.Maindir, root);  // no mainDir: the current directory
}

// With no parameter sets the writer leaves out the jobs element, and loading such a file still
// yields one job with one store directory, the base case.
TEST_F(XmlBatchFileTest, WithoutParameterSetsTheBaseCaseRunsOnce) {
    BatchDefinition batch = SampleBatch("sample.xml");
    batch.Parameters.clear();
    batch.NumberOfJobs = 0;
    Write_XML_File(messages, environment, batch);
    EXPECT_EQ(ReadFile(batch.BatchFile).find("<jobs>"), std::string::npos);
    const BatchDefinition loaded = LoadFrom(batch.BatchFile);
    EXPECT_EQ(loaded.NumberOfJobs, 1);
    EXPECT_EQ(loaded.StoreDir.Count(), 1);
    EXPECT_TRUE(sink.boxes.empty());
}

// A copy of the first output is inserted in front and marked Deleted with a recognisable ID, so
// its absence from the text proves deleted outputs are skipped. Writing also updates
// OutputFunctionIdx in the batch passed in, which the check on Outputs[2] relies on.
TEST_F(XmlBatchFileTest, OutputsAreWrittenAfterAdapterFilesWithoutDeletedOnes) {
    BatchDefinition batch = FullBatch();
    batch.Outputs.insert(batch.Outputs.begin(), batch.Outputs[0]);
    batch.Outputs[0].Deleted = true;
    batch.Outputs[0].OutputID = "gone";
    Write_XML_File(messages, environment, batch);
    const std::string text = ReadFile(batch.BatchFile);
    EXPECT_EQ(text.find("gone"), std::string::npos);
    EXPECT_NE(text.find("<function>max</function>"), std::string::npos);
    EXPECT_EQ(batch.Outputs[2].OutputFunctionIdx, 4003);

    // After loading, the two remaining outputs come back in their order, and the adapter file list
    // with its numbers is restored as written.
    const BatchDefinition loaded = LoadFrom(batch.BatchFile);
    ASSERT_EQ(loaded.Outputs.size(), 2u);
    EXPECT_EQ(loaded.Outputs[0].OutputID, "N1");
    EXPECT_EQ(loaded.Outputs[1].OutputID, "R7");
    EXPECT_EQ(loaded.XmlOutputFiles, batch.XmlOutputFiles);
}

// A missing object ID is reported as a single critical message box, yet the file is still written,
// with an empty veldoObjectId element right after the description.
TEST_F(XmlBatchFileTest, SubParameterWithoutObjectIdIsReportedAndWrittenEmpty) {
    BatchDefinition batch = SampleBatch("sample.xml");
    batch.Parameters[1].SubParameters[0].ObjectID.clear();
    batch.Parameters[1].SubParameters[0].Description = "Level";
    Write_XML_File(messages, environment, batch);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "There is no object ID defined for subparameter Level");
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Critical);
    const std::string text = ReadFile(batch.BatchFile);
    EXPECT_NE(text.find("<description>Level</description>\r\n        <veldoObjectId></veldoObjectId>"),
              std::string::npos)
        << text;
}

// Only the constants of numeric types take the short number form; file names and ids that look like
// numbers are written as stored, so a save and a load never change a name.
TEST_F(XmlBatchFileTest, ClassValuesAreWrittenByKind) {
    // One class per sub-parameter type: the text stored in the batch, the exact element the writer
    // must emit for it, and the class text after loading.
    struct Row {
        enmSubParType type;
        std::string stored;
        std::string written;
        std::string loaded;
    };
    // Only flow_hc_boundary and flow_latndc take classValue; for them a comma becomes a point and
    // leading zeros are dropped, so 2,5 is written and loaded as 2.5, and 0012 as 12. Every other
    // row is written verbatim as classFile, the empty string included.
    const Row rows[] = {
        {enmSubParType::flowrestart, "20050101", "<classFile>20050101</classFile>", "20050101"},
        {enmSubParType::ovl_restart, "0012", "<classFile>0012</classFile>", "0012"},
        {enmSubParType::flow_htref_boundary, "123456789", "<classFile>123456789</classFile>", "123456789"},
        {enmSubParType::rr_up_seepdef, "1.50", "<classFile>1.50</classFile>", "1.50"},
        {enmSubParType::flow_qt_boundary, "2,5", "<classFile>2,5</classFile>", "2,5"},
        {enmSubParType::flow_hc_boundary, "2,5", "<classValue>2.5</classValue>", "2.5"},
        {enmSubParType::flow_latndc, "0012", "<classValue>12</classValue>", "12"},
        {enmSubParType::ovlinitpoint, "1e40", "<classFile>1e40</classFile>", "1e40"},
        {enmSubParType::ovlboundnode_qc, "", "<classFile></classFile>", ""},
    };
    BatchDefinition batch = SampleBatch("sample.xml");
    ParameterSet& set = batch.Parameters[1];
    set.NumberOfClasses = 1;
    set.SubParameters.clear();
    for (const Row& row : rows) {
        set.SubParameters.push_back({{{row.stored, false, {}}}, row.type, "", "id"});
    }
    Write_XML_File(messages, environment, batch);
    const std::string text = ReadFile(batch.BatchFile);
    EXPECT_EQ(test::SchemaErrors(text), "");
    // Each search starts where the previous match was found, beginning at the set's description,
    // so the rows must appear in the file in this order.
    std::size_t at = text.find("<description>Boundaries</description>");
    for (const Row& row : rows) {
        at = text.find(
            "<type>" + std::string(SubParTypeXmlString(row.type)) + "</type>\r\n        " + row.written, at);
        EXPECT_NE(at, std::string::npos) << row.stored;
    }
    // The PI file class of the sample's other set is written as classPiFile with its location
    // right after it.
    EXPECT_NE(text.find("<classPiFile>" + Path("flox/rain.XML") +
                        "</classPiFile>\r\n        <locationId>Station 1</locationId>"),
              std::string::npos);

    const BatchDefinition loaded = LoadFrom(batch.BatchFile);
    ASSERT_EQ(loaded.Parameters[1].SubParameters.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(loaded.Parameters[1].SubParameters[i].Classes,
                  (std::vector<ClassEntry>{{rows[i].loaded, false, {}}}))
            << rows[i].stored;
    }
    EXPECT_EQ(loaded.Parameters[0].SubParameters[0].Classes, batch.Parameters[0].SubParameters[0].Classes);
}

// Each row is a document and the error text its load must report. The first lacks the closing root
// tag, the second holds an unknown module, and the third puts state where the schema needs
// stateXmlOutputFile first.
TEST_F(XmlBatchFileTest, BrokenDocumentsFailTheLoadWithTheirError) {
    const std::string general =
        "<veldoAdvancedBatch xmlns=\"http://www.vldbatch.org/flox\"><general><version>1</version>"
        "<projectDir>p.lit</projectDir><caseName>Base</caseName></general>";
    const std::pair<std::string, std::string> rows[] = {
        {general, "Premature end of data in tag veldoAdvancedBatch line 1"},
        {general +
             "<mapStack><fileName>m</fileName><fileMask>*</fileMask><geoDatum>RD</geoDatum><locationId>l"
             "</locationId><parameterId>p</parameterId><timeStep>h</timeStep><module>3dflow</module>"
             "</mapStack></veldoAdvancedBatch>",
         "Unknown enumeration value for MapstackModuesSimpleType [3dflow]"},
        {general + "<states><state><readLocation>r</readLocation><writeLocation>w</writeLocation></state>"
                   "</states></veldoAdvancedBatch>",
         "Line 1: element 'stateXmlOutputFile' expected in element 'states', found 'state'"},
    };
    for (const auto& [text, error] : rows) {
        // Cleared per row, so the count of one box belongs to this document only.
        sink.boxes.clear();
        WriteFile(Path("bad.xml"), text);
        BatchDefinition batch;
        batch.BatchFile = Path("bad.xml");
        EXPECT_FALSE(Load_XML_File(messages, environment, batch, confirmBaseCase));
        ASSERT_EQ(sink.boxes.size(), 1u);
        const std::string& prompt = sink.boxes[0].prompt;
        // rfind starting at position 0 can only match at the start, so this checks the prompt
        // begins with the routine prefix.
        EXPECT_EQ(prompt.rfind("Error while loading file in routine Load_XML_File: ", 0), 0u) << prompt;
        EXPECT_NE(prompt.find(error + "\r\nOperation Cancelled"), std::string::npos) << prompt;
    }
}

// The last job loses its final class index, so it has fewer entries than there are parameter sets.
// Read_XML_Jobs reports the out-of-range subscript, yet the load still returns true and goes on to
// read the outputs.
TEST_F(XmlBatchFileTest, AFailingPartIsReportedAndTheLoadGoesOn) {
    BatchDefinition batch = SampleBatch("sample.xml");
    Write_XML_File(messages, environment, batch);
    std::string text = ReadFile(batch.BatchFile);
    const std::string lastIndex =
        "<parameter>\r\n        <classIndex>3</classIndex>\r\n      </parameter>\r\n    </job>";
    // rfind picks the last occurrence, so only the final job is shortened.
    text.replace(text.rfind(lastIndex), lastIndex.size(), "</job>");
    WriteFile(batch.BatchFile, text);
    const BatchDefinition loaded = LoadFrom(batch.BatchFile);
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"Error while loading file in routine Read_XML_Jobs: "
                                                       "Subscript out of range\r\nOperation Cancelled"});
    EXPECT_EQ(loaded.Outputs.size(), 2u);
}

// A class index per job and set: as in the classic file, a document cannot ask for more of them than
// it has bytes.
TEST_F(XmlBatchFileTest, JobsBeyondWhatTheFileCanHoldAreRefused) {
    // Each set string is 89 characters and each job string 60, so 3000 of each give about 447,000
    // bytes of document while the jobs ask for 3000 × 3000 = 9,000,000 class indices; the load
    // refuses them.
    std::string sets, jobs;
    for (int i = 0; i < 3000; ++i) {
        sets += "<parameter><subParameter><type>rainfallfile</type><classFile/></subParameter></parameter>";
        jobs += "<job><parameter><classIndex>1</classIndex></parameter></job>";
    }
    WriteFile(Path("many.xml"),
              "<veldoAdvancedBatch xmlns=\"http://www.vldbatch.org/flox\"><general><version>1</version>"
              "<projectDir>proj.lit</projectDir><caseName>Base</caseName></general><parameters>" +
                  sets + "</parameters><jobs>" + jobs + "</jobs></veldoAdvancedBatch>");
    const BatchDefinition batch = LoadFrom(Path("many.xml"));
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"Error while loading file in routine Read_XML_Jobs: "
                                                       "Out of memory\r\nOperation Cancelled"});
    // The sets are still read in full; only the jobs are dropped, leaving zero jobs and an empty
    // class index table.
    EXPECT_EQ(batch.Parameters.size(), 3000u);
    EXPECT_EQ(batch.NumberOfJobs, 0);
    EXPECT_EQ(batch.JobClassIndex.Jobs(), 0);
}

// For a rainfallfile sub-parameter the ObjectID is taken from its description and the
// veldoObjectId element is ignored. A sub-parameter without a description gets an empty ObjectID.
TEST_F(XmlBatchFileTest, RainfallFileTakesItsDescriptionAsObjectId) {
    WriteFile(
        Path("rain.xml"),
        "<veldoAdvancedBatch xmlns=\"http://www.vldbatch.org/flox\"><general><version>1</version>"
        "<projectDir>proj.lit</projectDir><caseName>Base</caseName></general><parameters><parameter>"
        "<subParameter><description>Rain</description><veldoObjectId>ignored</veldoObjectId>"
        "<type>rainfallfile</type><classFile>a.bui</classFile></subParameter><subParameter>"
        "<type>flow_qc_boundary</type><classValue>1</classValue><classValue>2</classValue></subParameter>"
        "</parameter></parameters></veldoAdvancedBatch>");
    const BatchDefinition batch = LoadFrom(Path("rain.xml"));
    ASSERT_EQ(batch.Parameters.size(), 1u);
    EXPECT_EQ(batch.Parameters[0].SubParameters[0].ObjectID, "Rain");
    EXPECT_EQ(batch.Parameters[0].SubParameters[1].ObjectID, "");
    EXPECT_EQ(batch.Parameters[0].NumberOfClasses, 2);  // the last sub-parameter decides
}

}  // namespace
}  // namespace vld
