/*
 * Tests project locking, the run lock and the project version check on a temporary project folder,
 * all through a CaseManagerAccess built on a Reporter. The closed.cmt marker shows that a project
 * is unlocked. LockProject removes it and UnLockProject writes it back, so a folder without it is
 * taken as in use. ProjectRunLock keeps a separate lock at vldbatch.lock in the project folder,
 * held by a live run. Messages become boxes recorded by the sink unless the Reporter is switched
 * to batch mode with XML diagnostics.
 */
#include "casemanager/ProjectControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "casemanager/CaseManagerAccess.h"
#include "casemanager/ProjectRunLock.h"
#include "casemanager/clsFileNames.h"
#include "services/Reporter.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

class ProjectControlTest : public ::testing::Test {
  protected:
    // Members initialize in declaration order, so dir exists before iniFile, names and access use
    // it, and project is set before marker.
    ProjectControlTest() : project(dir.file("DEMO.lit")), marker(project + "/closed.cmt") {
        std::filesystem::create_directory(project);
    }

    // Switches the Reporter to batch mode with XML diagnostics, so that a lock takeover becomes a
    // diagnostic line.
    void UseCommandLineMode() {
        messages.BatchMode = true;
        messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(messages);
        ASSERT_TRUE(messages.Diagnostics->Start(dir.file("diagnostics.xml"), true));
    }

    test::RecordingSink sink;
    Reporter messages{sink};
    test::TempDir dir;
    std::string iniFile = dir.file("vldbatch.ini");
    clsFileNames names{iniFile};
    CaseManagerAccess access{messages, names, iniFile, false};
    std::string project;
    std::string marker;
};

TEST_F(ProjectControlTest, LockAndUnlockMoveTheClosedMarker) {
    test::WriteFile(marker, "");
    // The lock removes the marker and the unlock restores it, and neither raises a message.
    EXPECT_TRUE(LockProject(access, project));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(UnLockProject(access, project));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ProjectControlTest, ProjectInUseIsRefusedInteractively) {
    // Without the marker the project is in use. Interactive mode refuses with one exclamation box
    // and writes no marker.
    EXPECT_FALSE(LockProject(access, project));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "Project is already in use!\r\nOperation Cancelled.");
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Exclamation);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ProjectControlTest, ProjectInUseIsTakenOverFromTheCommandLine) {
    UseCommandLineMode();
    // Batch mode takes over the in-use project and logs one warning line. Only the end of its text
    // is matched, because its start is not fixed here.
    EXPECT_TRUE(LockProject(access, project));
    ASSERT_EQ(messages.Diagnostics->Lines().size(), 1u);
    EXPECT_EQ(messages.Diagnostics->Lines()[0].level, Level::Warning);
    EXPECT_THAT(messages.Diagnostics->Lines()[0].text,
                ::testing::EndsWith(" : Project was already in use, previous simulation probably crashed. "
                                    "Project settings are corrected to continue the simulation."));
}

TEST_F(ProjectControlTest, RefusalsAreReported) {
    test::WriteFile(marker, "");
    // The marker is present, so unlocking is refused as not locked.
    EXPECT_FALSE(UnLockProject(access, project));
    EXPECT_FALSE(LockProject(access, ""));
    EXPECT_FALSE(UnLockProject(access, ""));
    EXPECT_FALSE(LockProject(access, dir.file("GONE.lit")));
    EXPECT_FALSE(UnLockProject(access, dir.file("GONE.lit")));
    // One box is added per refusal, in call order. Empty names and a missing folder fail for both
    // lock and unlock.
    EXPECT_EQ(sink.Prompts(), (std::vector<std::string>{
                                  "Project is not locked, when trying to unlock the project!",
                                  "No project defined in function LockProject!",
                                  "No project defined in function UnLockProject!",
                                  "Project can not be found: " + dir.file("GONE.lit"),
                                  "Project can not be found: " + dir.file("GONE.lit"),
                              }));
    // An empty name warns with an exclamation box on lock but a critical box on unlock.
    EXPECT_EQ(sink.boxes[1].buttons, MsgBox::Exclamation);
    EXPECT_EQ(sink.boxes[2].buttons, MsgBox::Critical);
    // The marker survives all the refused calls.
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(ProjectControlTest, RunWithoutCaseManagerLeavesTheProjectAlone) {
    access.RunFromTempDirWithoutCMT = true;
    // With this flag lock, unlock and the version check all succeed, even for an empty name. The
    // folder gets no marker and no message is raised.
    EXPECT_TRUE(LockProject(access, ""));
    EXPECT_TRUE(UnLockProject(access, project));
    EXPECT_TRUE(CheckProjectVersion(access, project));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(sink.boxes.empty());
}

// The run lock tells a live run from a gone one, where the marker cannot: while one run holds it, a
// second is refused; once it is given back (or its holder has ended), the next run gets it.
TEST_F(ProjectControlTest, RunLockKeepsOtherRunsOffWhileItsHolderLives) {
    // Two lock objects on one project act as two runs.
    ProjectRunLock first;
    ProjectRunLock second;
    EXPECT_TRUE(first.Take(access, project));
    // The second take is refused while the first object holds the lock. This refusal is the only
    // message and it sets ErrorReported.
    EXPECT_FALSE(second.Take(access, project));
    first.Release();
    // Release gives the lock back, so the same second object can now take it.
    EXPECT_TRUE(second.Take(access, project));
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"project in use by another run"});
    EXPECT_TRUE(messages.ErrorReported);
}

TEST_F(ProjectControlTest, RunLockThatCannotBeTakenLetsTheRunGoOnWithAWarning) {
    // A directory in the lock file's place makes the run lock impossible to take.
    std::filesystem::create_directory(project + "/vldbatch.lock");
    ProjectRunLock lock;
    // Take still returns true, with a warning that the project could not be locked, and
    // ErrorReported stays false.
    EXPECT_TRUE(lock.Take(access, project));
    access.RunFromTempDirWithoutCMT = true;
    // With this flag the take succeeds again and adds no further message, since only one prompt is
    // recorded.
    EXPECT_TRUE(lock.Take(access, project));
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{"Could not lock the project against other runs: " +
                                                       project + "/vldbatch.lock: Is a directory"});
    EXPECT_FALSE(messages.ErrorReported);
}

TEST_F(ProjectControlTest, CheckProjectVersionWarnsOnADifferenceOnly) {
    // The ini names the suite version file, its section and key, and the project's version file
    // name.
    test::WriteFile(
        iniFile,
        "[Version Info]\r\nVeldoVersionFile=" + dir.file("veldo.ini") +
            "\r\nProjectVersionFile=version.cmt\r\nVeldoVersionSection=Veldo\r\nVeldoVersionKey=Text\r\n");
    const std::string suite = "VELDO version 2.10.1 (build 77)";
    struct Case {
        std::string suiteIni;
        std::string versionFile;     // none when empty
        std::string projectVersion;  // in the warning; no warning when empty
    };
    // Only semicolon lines are read as the project version. A semicolon line with the suite
    // version passes even though case, spacing and the suite's build suffix differ, and one with
    // another version is quoted. A version line without the semicolon, or none at all, warns with
    // an empty project version. No version file, or a suite ini lacking the Veldo section, gives
    // no warning.
    const Case cases[] = {
        {"[Veldo]\r\nText=" + suite, "Project file\r\n;  veldo Version 2.10.1 \r\n", ""},
        {"[Veldo]\r\nText=" + suite, "Project file\r\n; Version 2.09\r\n", "Version 2.09"},
        {"[Veldo]\r\nText=" + suite, "Project file\r\nVersion 2.10.1\r\n", "-"},
        {"[Veldo]\r\nText=" + suite, "Project file only\r\n", "-"},
        {"[Veldo]\r\nText=" + suite, "", ""},
        {"[Other]\r\nText=" + suite, "Project file\r\n; Version 2.09\r\n", ""},
    };
    for (const Case& c : cases) {
        // Clearing the boxes and rewriting or removing the version file keeps each row independent
        // of the one before.
        sink.boxes.clear();
        test::WriteFile(dir.file("veldo.ini"), c.suiteIni);
        std::filesystem::remove(project + "/version.cmt");
        if (!c.versionFile.empty()) {
            test::WriteFile(project + "/version.cmt", c.versionFile);
        }
        // The check is always true, and a mismatch only adds a box titled Warning:.
        EXPECT_TRUE(CheckProjectVersion(access, project));
        if (c.projectVersion.empty()) {
            EXPECT_TRUE(sink.boxes.empty()) << c.versionFile;
            continue;
        }
        ASSERT_EQ(sink.boxes.size(), 1u) << c.versionFile;
        // The prompt quotes the suite text and ends with the project version, which is empty for
        // the rows marked -.
        EXPECT_EQ(
            sink.boxes[0].prompt,
            "This project has to be updated to the actual VELDO version before the batch can be started.\r\n"
            "VeldoVersion: " +
                suite + "\r\nProjectVersion: " + (c.projectVersion == "-" ? "" : c.projectVersion));
        EXPECT_EQ(sink.boxes[0].title, "Warning:");
    }
}

}  // namespace
}  // namespace vld
