/*
 * Tests CheckProjectAndCase, which confirms that the current case's project and case still exist
 * and may rewrite the case it is given. Projects are built through BatchFileTest's MakeProject.
 * The check receives a CaseManagerAccess whose file names come from an empty ini path. Each
 * problem found is reported as a message box, and the sink keeps the boxes in order.
 */
#include "casemanager/BaseCaseCheck.h"

#include <gtest/gtest.h>

#include "batch/BatchTestSupport.h"
#include "casemanager/CaseManagerAccess.h"
#include "casemanager/clsFileNames.h"

namespace vld {
namespace {

using test::WriteFile;

class CheckProjectAndCaseTest : public test::BatchFileTest {
  protected:
    // Passes the environment's main directory and current case. The check may rewrite CurrentCase,
    // which the tests inspect afterwards.
    bool Check() { return CheckProjectAndCase(access, environment.Maindir, environment.CurrentCase); }

    clsFileNames names{""};
    CaseManagerAccess access{messages, names, "", false};
};

TEST_F(CheckProjectAndCaseTest, ListedCaseIsConfirmed) {
    MakeProject();
    // The paths are given relative here. After a successful check they come back as Path values
    // for the same entries.
    environment.CurrentCase = cCase{"proj", "proj.lit", "Base", "proj.lit/3"};
    EXPECT_TRUE(Check());
    EXPECT_EQ(environment.CurrentCase, (cCase{"proj", Path("proj.lit"), "Base", Path("proj.lit/3")}));
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(CheckProjectAndCaseTest, MovedCaseIsFoundAgainByName) {
    MakeProject();
    // A stale directory under a known case name is replaced by the directory listed for that name.
    environment.CurrentCase.CaseDir = Path("proj.lit/9");
    environment.CurrentCase.CaseName = "Other";
    EXPECT_TRUE(Check());
    EXPECT_EQ(environment.CurrentCase.CaseDir, Path("proj.lit/4"));
}

TEST_F(CheckProjectAndCaseTest, MissingProjectOrCaseFails) {
    environment.CurrentCase = cCase{"", "", "", ""};
    // With every field empty, all four problems are reported in turn, so one failing step does not
    // stop the later ones.
    EXPECT_FALSE(Check());
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{
                  "Project is not defined: ", "Project can not be found: ", "Case is not defined: ",
                  "The case can not be found any more. It seems to be deleted!"}));
    sink.boxes.clear();
    MakeProject(false);
    environment.CurrentCase = cCase{"proj", Path("proj.lit"), "Base", Path("proj.lit/3")};
    // The case list names Base only under folder 5, and that folder is created and then deleted.
    // The case is therefore listed but its directory is gone.
    WriteFile(Path("proj.lit/caselist.cmt"), "5 Base\r\n");
    std::filesystem::create_directories(dir.path() / "proj.lit" / "5");
    WriteFile(Path("proj.lit/5/status.cas"), "[General]\r\nNetworkNew=0\r\n");
    std::filesystem::remove_all(dir.path() / "proj.lit" / "5");
    EXPECT_FALSE(Check());
    EXPECT_EQ(sink.Prompts(),
              std::vector<std::string>{"The case can not be found any more. It seems to be deleted!"});
}

TEST_F(CheckProjectAndCaseTest, RunningWithoutTheCaseManagerSkipsTheCheck) {
    // With this flag the check passes even for an empty case.
    access.RunFromTempDirWithoutCMT = true;
    environment.CurrentCase = {};
    EXPECT_TRUE(Check());
}

}  // namespace
}  // namespace vld
