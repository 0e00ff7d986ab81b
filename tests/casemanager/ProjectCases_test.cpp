/*
 * Tests LoadProjectCases on a project whose case list mixes usable and unusable entries. A case is
 * kept only when its folder holds a status file with NetworkNew=0. The file name, section and key
 * are matched regardless of case, and leading spaces on a list line are ignored.
 */
#include "casemanager/ProjectCases.h"

#include <gtest/gtest.h>

#include "batch/cCase.h"
#include "casemanager/clsFileNames.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

TEST(ProjectCasesTest, ListsCasesWithoutNewNetworkOncePerDirectory) {
    test::TempDir dir;
    const clsFileNames names(dir.file("vldbatch.ini"));
    const std::string project = dir.file("DEMO.lit");
    for (const char* folder : {"1", "2", "3", "4"}) {
        std::filesystem::create_directories(project + "/" + folder);
    }
    test::WriteFile(project + "/1/status.cas", "[General]\r\nNetworkNew=0\r\n");
    test::WriteFile(project + "/2/status.cas", "[General]\r\nNetworkNew=-1\r\n");
    test::WriteFile(project + "/4/STATUS.CAS", "[general]\r\nnetworknew=0\r\n");
    // Folder 2 has a new network, folder 3 has no status file and the blank line is skipped.
    // Folder 4 uses upper-case names and an unquoted case name, and the second entry for folder 1
    // is dropped as a repeat.
    test::WriteFile(project + "/caselist.cmt",
                    "1 'Base case'\r\n2 'New network'\r\n\r\n3 'No status'\r\n  4 Plain\r\n1 'Again'\r\n");

    std::vector<cCase> cases;
    LoadProjectCases(names, project + "/", cases);
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].ProjectName, "DEMO");
    EXPECT_EQ(cases[0].ProjectDir, project + "/");
    EXPECT_EQ(cases[0].CaseName, "Base case");
    EXPECT_EQ(cases[0].CaseDir, project + "/1");
    EXPECT_EQ(cases[1].CaseName, "Plain");
    EXPECT_EQ(cases[1].CaseDir, project + "/4");

    // A missing project leaves the vector as it was instead of clearing it.
    LoadProjectCases(names, dir.file("NONE.lit"), cases);
    EXPECT_EQ(cases.size(), 2u);
}

}  // namespace
}  // namespace vld
