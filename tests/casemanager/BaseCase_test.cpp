/*
 * Tests ApplyBaseCase and WorkFolderNamingTheProject, both of which are driven by a program ini
 * file. The fixture writes that ini with a settings file name, the path of a simulation-mode ini
 * and a work directory. It also writes a mode ini whose entries are out of order, with one entry
 * beyond NrOfModes. ApplyBaseCase reads the case's settings file and returns paths, module
 * switches, the mode and a description. WorkFolderNamingTheProject returns the ini key, if any,
 * whose work folder resolves to the project folder itself.
 */
#include "casemanager/BaseCase.h"

#include <gtest/gtest.h>

#include "batch/cCase.h"
#include "support/TempDir.h"

namespace vld {
namespace {

class BaseCaseTest : public ::testing::Test {
  protected:
    BaseCaseTest() : project(dir.file("DEMO.lit")) {
        std::filesystem::create_directories(project + "/1");
        // WorkDir=work2 moves the work folder, while CmtWorkDir is left out so its default
        // applies.
        test::WriteFile(iniFile, "[General]\r\nSettingsDatFile=settings.dat\r\nSettingsIniFile=" +
                                     dir.file("modes.ini") + "\r\nWorkDir=work2\r\n");
        // Three entries carry ModeID 2. For Mode=2 the expected description names Unsteady flow,
        // which is entry 2, and never entry 5, which lies beyond NrOfModes=3.
        test::WriteFile(dir.file("modes.ini"),
                        "[SIMULATION MODE]\r\nNrOfModes=3\r\nModeID5=2\r\nModeName5=Beyond the count\r\n"
                        "ModeID1=1\r\nModeName1=Hydrodynamic\r\nModeID3=2\r\nModeName3=Steady flow\r\n"
                        "ModeID2=2\r\nModeName2=Unsteady flow\r\n");
        baseCase = cCase{"DEMO", project, "Base case", project + "/1"};
    }

    test::TempDir dir;
    std::string iniFile = dir.file("vldbatch.ini");
    std::string project;
    cCase baseCase;
};

TEST_F(BaseCaseTest, DerivesPathsSettingsAndDescription) {
    // Both -1 and 1 switch a module on and 0 switches it off. Groundwater is absent from the file
    // and stays off.
    test::WriteFile(
        project + "/1/settings.dat",
        "[General]\r\n3b=-1\r\nchannel=1\r\nriver=0\r\nrtc=1\r\n[Simulation]\r\nMode=2\r\nRemote=-1\r\n");
    const AppliedBaseCase applied = ApplyBaseCase(iniFile, baseCase);
    EXPECT_EQ(applied.CaseDir, project + "/1");
    EXPECT_EQ(applied.CaseTitle, "DEMO: Base case");
    EXPECT_EQ(applied.SettingsFile, project + "/1/settings.dat");
    EXPECT_EQ(applied.CaseSettings.Mode, "2");
    EXPECT_TRUE(applied.CaseSettings.Remote);
    EXPECT_TRUE(applied.CaseSettings.Modules.ThreeB);
    EXPECT_TRUE(applied.CaseSettings.Modules.Channel);
    EXPECT_FALSE(applied.CaseSettings.Modules.River);
    EXPECT_TRUE(applied.CaseSettings.Modules.Rtc);
    EXPECT_FALSE(applied.CaseSettings.Modules.Groundwater);
    // Remote adds the parallel processing line after the mode name.
    EXPECT_EQ(applied.Description,
              "Project: DEMO\r\nCase: Base case\r\nSimulation mode: Unsteady flow\r\n(remote via parallel "
              "processing)");
    // CmtWorkDir falls back to cmtwork under the project, while WorkDir follows the ini.
    EXPECT_EQ(applied.CmtWorkDir, project + "/cmtwork");
    EXPECT_EQ(applied.WorkDir, project + "/work2");
}

TEST_F(BaseCaseTest, WorkFolderThatIsTheProjectItselfIsNamed) {
    struct Case {
        std::string settings;
        std::string key;
    };
    const Case cases[] = {
        {"", ""},
        {"CmtWorkDir=cmtwork\r\nWorkDir=work\r\n", ""},
        {"CmtWorkDir=..\\runs\r\nWorkDir=.work\r\n", ""},
        {"CmtWorkDir=\r\n", "CmtWorkDir"},
        {"CmtWorkDir=  \r\n", "CmtWorkDir"},
        {"WorkDir=.\r\n", "WorkDir"},
        {"WorkDir=.\\\r\n", "WorkDir"},
        {"WorkDir=./\r\n", "WorkDir"},
    };
    for (const Case& c : cases) {
        // The ini is overwritten for each row, leaving only the keys under test.
        test::WriteFile(iniFile, "[General]\r\n" + c.settings);
        EXPECT_EQ(WorkFolderNamingTheProject(iniFile), c.key) << c.settings;
    }
}

TEST_F(BaseCaseTest, CaseWithoutDirectoryOrSettingsUsesDefaults) {
    // With no case directory the case falls back to a work folder under the project, and the input
    // case is updated as well. Without a settings file the mode is -999, remote is off and the
    // description stops after the case name.
    baseCase.CaseDir.clear();
    const AppliedBaseCase applied = ApplyBaseCase(iniFile, baseCase);
    EXPECT_EQ(baseCase.CaseDir, project + "/work");
    EXPECT_EQ(applied.CaseDir, project + "/work");
    EXPECT_EQ(applied.CaseSettings.Mode, "-999");
    EXPECT_FALSE(applied.CaseSettings.Remote);
    EXPECT_EQ(applied.Description, "Project: DEMO\r\nCase: Base case");
}

}  // namespace
}  // namespace vld
