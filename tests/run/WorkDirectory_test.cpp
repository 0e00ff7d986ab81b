/*
 * Checks PrepareFiles, which copies the input files named in the case description into the work
 * directory and writes an adapted description into the case manager's work directory. Each test
 * builds the project in the fixture and writes a description. It then compares the prepared text,
 * the copied files and the diagnostics lines. Two tests cover the failures where a copy fails or
 * the description itself is missing.
 */
#include "run/WorkDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/RunTestSupport.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// A project laid out as the case manager keeps it: the drawing and the base case "1" in the project,
// the case manager's work directory "cmtwork" current, the work directory "work" beside it.
class PrepareFilesTest : public ::testing::Test, protected test::CommandLineContext {
  protected:
    PrepareFilesTest() {
        fs::create_directories(project / "1");
        fs::create_directories(project / "work");
        fs::create_directories(project / "cmtwork");
        fs::current_path(project / "cmtwork");
        ctx.Environment.CurrentCase.ProjectDir = project.string();
        // CaseDir ends in a slash because the expected error text appends casedesc.cmt directly to
        // it.
        batch.CaseDir = (project / "1").string() + "/";
        batch.CmtWorkDir = (project / "cmtwork").string();
        batch.WorkDir = (project / "work").string();
        // The drawing lists only the tasks FLOW and rr; the description's WQ header and the line
        // under it are absent from the prepared text in the first test.
        WriteFile((project / "casedraw.cmt").string(),
                  "; tasks\r\n2\r\nFLOW 1 2\r\n; the second\r\nrr 3 4\r\n");
        WriteFile((project / "1/network.tp").string(), "network");
        WriteFile((project / "1/boundary.dat").string(), "boundary");
    }
    void Describe(const std::string& description) {
        WriteFile((project / "1/casedesc.cmt").string(), description);
    }
    std::string Prepared() const { return ReadFile((project / "cmtwork/casedesc.cmt").string()); }

    fs::path project = dir.path() / "P.lit";
    BatchDefinition batch;
};

TEST_F(PrepareFilesTest, CopiesEachFileOnceAndRedirectsPlaceholderOutputs) {
    WriteFile((project / "work/boundary.dat").string(), "a previous job's boundary");
    Describe(
        "#old case line\n# comment kept\nWQ\nI ..\\1\\skipped.dat\nflow x y\nI ..\\1\\network.tp 7 8\n"
        "I ..\\1\\boundary.dat\nRR\nIO ..\\1\\boundary.dat\nOO ..\\#\\calcpnt.his\nOIO ..\\1\\missing.his z\n"
        "I ..\\1\\missing.dat\n");
    ASSERT_TRUE(PrepareFiles(ctx, batch));
    EXPECT_EQ(Prepared(),
              "#1\r\n#old case line\r\n# comment kept\r\nflow x y\r\nI ../work/network.tp 7 8\r\n"
              "I ../work/boundary.dat \r\nRR \r\nIO ../work/boundary.dat \r\nOO ../work/calcpnt.his \r\n"
              "OIO ..\\1\\missing.his z\r\nI ..\\1\\missing.dat \r\n");
    EXPECT_EQ(ReadFile((project / "work/network.tp").string()), "network");
    // The copy overwrites the previous job's boundary file written at the start of the test.
    EXPECT_EQ(ReadFile((project / "work/boundary.dat").string()), "boundary");
    EXPECT_EQ(ReadFile((project / "1/casedesc.cmt").string()).substr(0, 14), "#old case line");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"4 Copying files to work directory", "4 Done with copying files"}));
}

TEST_F(PrepareFilesTest, ReportsTheFileItCouldNotCopy) {
    Describe("FLOW\nI ..\\1\\network.tp\n");
    // Removing the work directory makes the copy of network.tp fail, and the error line names both
    // the source and the new file.
    fs::remove_all(project / "work");
    EXPECT_FALSE(PrepareFiles(ctx, batch));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].starts_with("3 Error 75 (Path/File access error: ")) << lines[1];
    EXPECT_TRUE(
        lines[1].ends_with(") in procedure PrepareFiles of Module mod_Batch File = ..\\1\\network.tp "
                           "Newfile = ../work/network.tp"))
        << lines[1];
}

TEST_F(PrepareFilesTest, MissingCaseDescriptionIsReported) {
    // No casedesc.cmt exists in the case folder, so the error 53 line names its full path and
    // leaves File and Newfile empty.
    EXPECT_FALSE(PrepareFiles(ctx, batch));
    EXPECT_EQ(Lines().back(),
              "3 Error 53 (File not found: " + batch.CaseDir +
                  "casedesc.cmt) in procedure PrepareFiles of Module mod_Batch File =  Newfile = ");
    EXPECT_FALSE(fs::exists(project / "cmtwork/casedesc.cmt"));
}

}  // namespace
}  // namespace vld
