/*
 * Checks that LoadProjectsWithCases keeps only folders whose extension matches the given one
 * without regard to letter case and whose caselist.cmt yields cases, and that it reports a missing
 * or empty maindir as one warning. The Project helper builds a folder with a case subfolder 1
 * holding status.cas and, when given, a caselist.cmt. Load passes the extension through
 * BaseCaseProjectExt first, so "lit", ".lit" and "LIT" reach the loader in one form. A last test
 * checks how BaseCaseMaindir and BaseCaseProjectExt trim their inputs.
 */
#include "casemanager/ProjectsWithCases.h"

#include <gtest/gtest.h>

#include "casemanager/clsFileNames.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

class ProjectsWithCasesTest : public ::testing::Test {
  protected:
    void Project(const std::string& folder, const std::string& caseList) {
        std::filesystem::create_directories(dir.file(folder) + "/1");
        test::WriteFile(dir.file(folder) + "/1/status.cas", "[General]\r\nNetworkNew=0\r\n");
        // An empty caseList leaves the folder without caselist.cmt, and the first test expects
        // such a folder to be left out.
        if (!caseList.empty()) {
            test::WriteFile(dir.file(folder) + "/caselist.cmt", caseList);
        }
    }
    std::vector<ProjectWithCases> Load(const std::string& maindir, const std::string& ext) {
        return LoadProjectsWithCases(messages, names, maindir, BaseCaseProjectExt(ext));
    }

    test::TempDir dir;
    test::RecordingSink sink;
    Reporter messages{sink};
    // No test here writes vldbatch.ini, so names holds the default file names that a missing ini
    // gives.
    clsFileNames names{dir.file("vldbatch.ini")};
};

TEST_F(ProjectsWithCasesTest, ListsProjectFoldersWithCasesByNameAndExtension) {
    Project("2004.lit", "1 'Dry year'\r\n");
    Project("DEFAULT.lit", "1 'Default'\r\n");
    Project("demo.LIT", "1 'Base case'\r\n");
    Project("empty.lit", "");
    Project("junk.lit", "\x01\x02 garbage without end");
    Project("proj", "1 'Not a project'\r\n");
    Project("old.v1.lit", "1 'Other extension'\r\n");
    test::WriteFile(dir.file("file.lit"), "a file, not a project");

    // Each spelling must give the same two projects, 2004 and demo; DEFAULT, the empty and
    // unreadable caselists, the folder without extension, old.v1.lit and the plain file file.lit
    // are all left out.
    for (const char* ext : {"lit", ".lit", "LIT"}) {
        const std::vector<ProjectWithCases> projects = Load(dir.path().string() + "/", ext);
        ASSERT_EQ(projects.size(), 2u) << ext;
        EXPECT_EQ(projects[0].Name, "2004");
        // For 2004 the Key gets a trailing underscore, while DEMO's Key equals its Name, which
        // comes upper-cased from demo.LIT.
        EXPECT_EQ(projects[0].Key, "2004_");
        ASSERT_EQ(projects[0].Cases.size(), 1u);
        EXPECT_EQ(projects[0].Cases[0].CaseName, "Dry year");
        EXPECT_EQ(projects[1].Name, "DEMO");
        EXPECT_EQ(projects[1].Key, "DEMO");
        EXPECT_EQ(projects[1].Cases[0].CaseDir, dir.file("demo.LIT") + "/1");
    }
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ProjectsWithCasesTest, NoProjectFolderOrNoMaindirIsReported) {
    Project("proj", "1 'Not a project'\r\n");
    // An existing folder with no project and a folder that does not exist both give an empty list
    // and exactly one warning box, which names maindir as it was passed.
    for (const std::string& maindir : {dir.path().string(), dir.file("missing")}) {
        sink.boxes.clear();
        EXPECT_TRUE(Load(maindir, "lit").empty());
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].prompt, "No projects found at " + maindir + ".\r\nOperation Cancelled.");
        EXPECT_EQ(sink.boxes[0].title, "Warning:");
    }
}

TEST(BaseCaseWindowTextsTest, MaindirAndExtensionAreTrimmed) {
    EXPECT_EQ(BaseCaseMaindir("C:\\veldo\\"), "C:\\veldo");
    EXPECT_EQ(BaseCaseMaindir("/data/"), "/data");
    EXPECT_EQ(BaseCaseMaindir("/data"), "/data");
    EXPECT_EQ(BaseCaseProjectExt(".lit"), "lit");
    // A lone dot is kept as it is rather than being stripped to nothing.
    EXPECT_EQ(BaseCaseProjectExt("."), ".");
    EXPECT_EQ(BaseCaseProjectExt("lit"), "lit");
}

}  // namespace
}  // namespace vld
