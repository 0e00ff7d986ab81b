/*
 * Tests saving and loading batch definitions. The format depends on the file name: XML, or another
 * text format whose first bytes are "[Gene". The tests also cover compacting deleted parameter
 * sets and outputs through GenerateJobs and ClearBatchDataStructure, and switching or starting the
 * diagnostics file named in a loaded batch. Compacting in memory must give the same batch as
 * saving, reloading and removing the deleted entries by hand, and it must not change the user's
 * file.
 */
#include "run/BatchFile.h"

#include <gtest/gtest.h>

#include "batch/BatchTestSupport.h"
#include "run/AppContext.h"

namespace vld {
namespace {

using test::ReadFile;
using test::WriteFile;

class BatchFileFormatTest : public test::BatchFileTest {
  protected:
    BatchFileFormatTest() {
        MakeProject();
        // MakeProject prepares the base fixture's environment, and the context takes a copy of it.
        ctx.Environment = environment;
    }

    // Jobs as the window generates them: a batch with deleted items is compacted first.
    void GenerateJobs(BatchDefinition& batch) {
        // ClearBatchDataStructure is passed in as the routine that compacts deleted items.
        vld::GenerateJobs(ctx.Messages, batch, ClearBatchDataStructure);
    }

    // The batch as its file holds it: written under another name and that file's text.
    std::string StoredText(BatchDefinition batch, const std::string& name) {
        // batch is a copy, so changing its file name does not affect the caller's batch.
        batch.BatchFile = Path(name);
        SaveBatchFile(ctx, batch);
        return ReadFile(batch.BatchFile);
    }

    // The diagnostics lines without their time information.
    std::vector<std::string> DiagnosticsLines() const {
        std::vector<std::string> lines;
        for (const auto& line : ctx.Messages.Diagnostics->Lines()) {
            // Drops everything up to and including the first " : ".
            lines.push_back(line.text.substr(line.text.find(" : ") + 3));
        }
        return lines;
    }

    AppContext ctx{sink};
};

TEST_F(BatchFileFormatTest, ExtensionAfterTheFirstPointChoosesTheFormat) {
    // Only the part after the file name's first point counts, and letter case is ignored. "v2.xml"
    // does not count as XML, and a point in a folder name is ignored.
    EXPECT_TRUE(IsXmlBatchFile("/data/batch.XML"));
    EXPECT_FALSE(IsXmlBatchFile("/data/run.v2.xml"));
    EXPECT_FALSE(IsXmlBatchFile("/data.xml/batch.vbf"));
    for (const char* name : {"run.v2.xml", "batch.Xml"}) {
        BatchDefinition batch = SampleBatch(name);
        SaveBatchFile(ctx, batch);
        // Each name is saved in the format its extension chooses and then loaded back.
        EXPECT_EQ(ReadFile(batch.BatchFile).substr(0, 5), IsXmlBatchFile(name) ? "<?xml" : "[Gene") << name;
        BatchDefinition loaded;
        loaded.BatchFile = batch.BatchFile;
        EXPECT_TRUE(Load_VBF_XML_File(ctx, loaded, nullptr)) << name;
        EXPECT_EQ(loaded.Parameters[1], batch.Parameters[1]) << name;
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(BatchFileFormatTest, LoadingResolvesTheBaseCaseIntoTheDisplay) {
    BatchDefinition batch = SampleBatch("b.vbf");
    SaveBatchFile(ctx, batch);
    ctx.Environment.CurrentCase = {};
    BatchDefinition loaded;
    loaded.BatchFile = batch.BatchFile;
    std::string display;
    ASSERT_TRUE(Load_VBF_XML_File(ctx, loaded, &display));
    EXPECT_EQ(display, "Project: proj\r\nCase: Base");
    EXPECT_EQ(loaded.CaseTitle, "proj: Base");
    EXPECT_EQ(loaded.CaseDir, Path("proj.lit/3"));
    EXPECT_EQ(loaded.CmtWorkDir, Path("proj.lit/cmtwork"));
    EXPECT_EQ(loaded.WorkDir, Path("proj.lit/work"));
}

TEST_F(BatchFileFormatTest, CompactionDropsDeletedSetsInBothFormats) {
    for (const char* name : {"b.vbf", "b.xml"}) {
        BatchDefinition batch = SampleBatch(name);
        // A third set is added, copied from set 0, so compaction can be seen moving it from index
        // 2 to 1.
        batch.Parameters.push_back(batch.Parameters[0]);
        batch.Parameters[2].Description = "Third";
        GenerateJobs(batch);
        batch.Parameters[1].Deleted = true;
        batch.Outputs[0].Deleted = true;
        batch.ItemsDeleted = true;
        batch.SettingsFile = "settings.dat";
        // The second GenerateJobs compacts because ItemsDeleted is set. The settings file set just
        // before must survive this.
        GenerateJobs(batch);
        ASSERT_EQ(batch.Parameters.size(), 2u) << name;
        EXPECT_EQ(batch.Parameters[1].Description, "Third");
        EXPECT_EQ(batch.Outputs.size(), 1u);
        EXPECT_EQ(batch.Outputs[0].OutputID, "R7");
        EXPECT_EQ(batch.NumberOfJobs, 4);
        EXPECT_FALSE(batch.ItemsDeleted);
        EXPECT_EQ(batch.SettingsFile, "settings.dat");
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(BatchFileFormatTest, CompactionOfABatchWithEverythingDeletedEmptiesTheLists) {
    BatchDefinition batch = SampleBatch("b.xml");
    for (ParameterSet& set : batch.Parameters) {
        set.Deleted = true;
    }
    batch.Outputs[0].Deleted = batch.Outputs[1].Deleted = true;
    // Calling the compaction routine directly with every item deleted leaves both lists empty.
    ClearBatchDataStructure(batch);
    EXPECT_TRUE(batch.Parameters.empty());
    EXPECT_TRUE(batch.Outputs.empty());
}

// Deleting set 2 of 3 compacts in memory: the user's file stays as it was, and the batch equals what a
// rewrite and reload of it would give.
TEST_F(BatchFileFormatTest, CompactionInMemoryEqualsRewriteAndReloadAndLeavesTheFile) {
    for (const char* name : {"b.vbf", "b.xml"}) {
        BatchDefinition batch = SampleBatch(name);
        batch.Parameters.push_back(batch.Parameters[0]);
        batch.Parameters[2].Description = "Third";
        GenerateJobs(batch);
        SaveBatchFile(ctx, batch);
        const std::string before = ReadFile(batch.BatchFile);
        batch.Parameters[1].Deleted = true;
        batch.Outputs[1].Deleted = true;
        batch.ItemsDeleted = true;

        // reloaded takes the batch with its deleted flags, goes through save and load, and then
        // has its deleted entries removed by hand. This is the reference result.
        BatchDefinition reloaded = batch;
        reloaded.BatchFile = Path(std::string("reload.") + (IsXmlBatchFile(name) ? "xml" : "vbf"));
        ASSERT_TRUE(SaveBatchFile(ctx, reloaded));
        ASSERT_TRUE(Load_VBF_XML_File(ctx, reloaded, nullptr)) << name;
        std::erase_if(reloaded.Parameters, [](const ParameterSet& set) { return set.Deleted; });
        std::erase_if(reloaded.Outputs, [](const OutputDefinition& output) { return output.Deleted; });
        reloaded.ItemsDeleted = false;
        GenerateJobs(reloaded);

        GenerateJobs(batch);
        // Compacting in memory must not rewrite the user's batch file.
        EXPECT_EQ(ReadFile(batch.BatchFile), before) << name;
        ASSERT_EQ(batch.Parameters.size(), 2u) << name;
        EXPECT_EQ(batch.Parameters[1].Description, "Third") << name;
        EXPECT_EQ(batch.NumberOfJobs, reloaded.NumberOfJobs) << name;
        const std::string stored = IsXmlBatchFile(name) ? "stored.xml" : "stored.vbf";
        // Both batches are written under the same name, so any text that depends on the file name
        // is the same and only content differences show.
        EXPECT_EQ(StoredText(batch, stored), StoredText(reloaded, stored)) << name;
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(BatchFileFormatTest, BatchNamingAnotherDiagnosticsFileSwitchesToIt) {
    // Diagnostics are already running on first.xml before the batch naming diag/run.xml is loaded.
    ctx.Messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx.Messages);
    ASSERT_TRUE(ctx.Messages.Diagnostics->Start(Path("first.xml"), true));
    ctx.Messages.Diagnostics->AddLine(Level::Info, "Started", true, true);
    BatchDefinition batch = SampleBatch("b.xml");
    SaveBatchFile(ctx, batch);
    ASSERT_TRUE(Load_VBF_XML_File(ctx, batch, nullptr));
    // After loading, the diagnostics write to the batch's file, first.xml is gone, and the earlier
    // "Started" line is carried over. Two notices about the switch follow it.
    EXPECT_EQ(ctx.Messages.Diagnostics->FileName(), Path("diag/run.xml"));
    EXPECT_FALSE(std::filesystem::exists(Path("first.xml")));
    EXPECT_EQ(
        DiagnosticsLines(),
        (std::vector<std::string>{
            "Started", "Switched to another diagnostic file as defined in the file " + batch.BatchFile,
            "The default diagnostic file as defined in the vldbatch.ini is different from the definition in "
            "the file " +
                batch.BatchFile}));
    EXPECT_TRUE(std::filesystem::exists(Path("diag/run.xml")));
}

TEST_F(BatchFileFormatTest, BatchNamingADiagnosticsFileStartsIt) {
    // Before this load no diagnostics run. Loading starts the file named in the batch, and its
    // first lines record the startup details.
    ctx.CommandLine = "vldbatch.ini /batch b.vbf";
    BatchDefinition batch = SampleBatch("b.vbf");
    SaveBatchFile(ctx, batch);
    ASSERT_TRUE(Load_VBF_XML_File(ctx, batch, nullptr));
    ASSERT_TRUE(ctx.Messages.Diagnostics && ctx.Messages.Diagnostics->Started());
    const std::vector<std::string> lines = DiagnosticsLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Started");
    EXPECT_EQ(lines[1], "Commandline = vldbatch.ini /batch b.vbf");
    EXPECT_EQ(lines[2], "Startup directory = " + root);
    // Only the prefix is checked, because the rest of the line varies.
    EXPECT_EQ(lines[3].rfind("Current version of vldbatch = 1.00.000, ", 0), 0u) << lines[3];
}

}  // namespace
}  // namespace vld
