/*
 * Loads the example batch from examples/demo in both its classic .vbf form and its XML form, and
 * checks that both describe the same batch on the same case. The fixture copies the demo folder
 * into a temporary directory that is made current, and points the program ini file and the
 * diagnostics file at that copy. Each Load checks the display text and the resolved case and
 * cmtwork folders.
 */
#include <gtest/gtest.h>

#include "run/AppContext.h"
#include "run/BatchFile.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

// The demo's batch, in both formats, on a copy of examples/demo with its program ini file.
class DemoBatchTest : public ::testing::Test {
  protected:
    DemoBatchTest() {
        std::filesystem::copy(std::string(VLDBATCH_SOURCE_DIR) + "/examples/demo", dir.path(),
                              std::filesystem::copy_options::recursive);
        ctx.ProgramIniFile = dir.file("vldbatch.ini");
        ctx.FileNames = std::make_unique<clsFileNames>(ctx.ProgramIniFile);
        ctx.Environment.Maindir = ".";
        ctx.Environment.FloxDiagnosticsFile = dir.file("diagnostics/vldbatch_diagnostics.xml");
    }

    BatchDefinition Load(const char* name) {
        BatchDefinition batch;
        batch.BatchFile = dir.file(name);
        // Clears the current case so that the second load resolves its case afresh instead of
        // reusing the first file's.
        ctx.Environment.CurrentCase = {};
        std::string display;
        EXPECT_TRUE(Load_VBF_XML_File(ctx, batch, &display)) << name;
        // rfind with position 0 only matches at the start, so this is a prefix test.
        EXPECT_EQ(display.rfind("Project: DEMO\r\nCase: Base case", 0), 0u) << display;
        // equivalent compares the folders on disk, so relative and absolute spellings of the same
        // path both pass.
        EXPECT_TRUE(std::filesystem::equivalent(batch.CaseDir, dir.file("DEMO.lit/1"))) << batch.CaseDir;
        EXPECT_TRUE(std::filesystem::equivalent(batch.CmtWorkDir, dir.file("DEMO.lit/cmtwork")));
        return batch;
    }

    test::TempDir dir;
    // Members construct in declaration order, so dir exists before it is made current and before
    // ctx is built on sink.
    test::ScopedCurrentDirectory current{dir.path()};
    test::RecordingSink sink;
    AppContext ctx{sink};
};

TEST_F(DemoBatchTest, BothFormatsLoadTheSameBatchOnTheDemoCase) {
    const BatchDefinition classic = Load("demo.vbf");
    BatchDefinition xml = Load("demo.xml");
    ASSERT_EQ(classic.Parameters.size(), 2u);
    for (ParameterSet& set : xml.Parameters) {
        for (SubParameter& sub : set.SubParameters) {
            sub.Description.clear();  // the classic file keeps no sub-parameter descriptions
        }
    }
    EXPECT_EQ(classic.Parameters, xml.Parameters);
    EXPECT_EQ(classic.NumberOfJobs, 6);
    EXPECT_EQ(classic.JobClassIndex, xml.JobClassIndex);
    EXPECT_EQ(classic.StoreDir, xml.StoreDir);
    ASSERT_EQ(xml.Outputs.size(), 2u);
    EXPECT_EQ(xml.Outputs[1].OutputFunctionIdx, classic.Outputs[1].OutputFunctionIdx);
    // Loading is expected to create the results folder and to raise no message box.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("results")));
    EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
}  // namespace vld
