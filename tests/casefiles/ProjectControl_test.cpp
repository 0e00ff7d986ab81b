/*
 * Tests project locking and the project version check on a real temporary project folder, driving
 * every call through an AppContext. A closed.cmt file in the project folder marks the project as
 * unlocked. LockProject removes it and UnLockProject writes it back, so a folder without it counts
 * as in use. The context's BatchMode decides whether an in-use project is refused or taken over.
 * Refusals become message boxes recorded by the sink, while in command-line mode the takeover is
 * logged as a warning line in the XML diagnostics. The version check compares a suite version
 * text, found through the program ini file, with a line from the project's version file.
 */
#include "casefiles/ProjectControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppContext.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

class ProjectControlTest : public ::testing::Test {
  protected:
    // Members are initialized in declaration order, so sink exists before ctx takes it and dir
    // exists before project is derived from it.
    ProjectControlTest() : ctx(sink), project(dir.file("DEMO.lit")), marker(project + "/closed.cmt") {
        // The folder starts without closed.cmt, so a test that wants an unlocked project has to
        // write the marker itself.
        std::filesystem::create_directory(project);
        ctx.ProgramIniFile = dir.file("vldbatch.ini");
        // FileNames is built from the ini path set just before. The lock tests never write that
        // file and still pass.
        ctx.FileNames = std::make_unique<clsFileNames>(ctx.ProgramIniFile);
    }

    // Switches to batch mode and starts XML diagnostics, so that a lock takeover is recorded as a
    // diagnostic line.
    void UseCommandLineMode() {
        ctx.BatchMode = true;
        ctx.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx);
        ASSERT_TRUE(ctx.Diagnostics->Start(dir.file("diagnostics.xml"), true));
    }

    test::RecordingSink sink;
    AppContext ctx;
    test::TempDir dir;
    std::string project;
    std::string marker;
};

TEST_F(ProjectControlTest, LockAndUnlockMoveTheClosedMarker) {
    test::WriteFile(marker, "");
    // Taking the lock deletes the marker and releasing it writes the marker back, and neither step
    // raises a message.
    EXPECT_TRUE(LockProject(ctx, project));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(UnLockProject(ctx, project));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ProjectControlTest, ProjectInUseIsRefusedInteractively) {
    // With no marker the project counts as in use. Interactively this is refused with a single
    // exclamation box, and the folder is left without a marker.
    EXPECT_FALSE(LockProject(ctx, project));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "Project is already in use!\r\nOperation Cancelled.");
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Exclamation);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ProjectControlTest, ProjectInUseIsTakenOverFromTheCommandLine) {
    UseCommandLineMode();
    // In batch mode the same in-use project is locked anyway, and one warning line records it.
    // Only the end of its text is matched, because its start is not fixed by this test.
    EXPECT_TRUE(LockProject(ctx, project));
    ASSERT_EQ(ctx.Diagnostics->Lines().size(), 1u);
    EXPECT_EQ(ctx.Diagnostics->Lines()[0].level, Level::Warning);
    EXPECT_THAT(ctx.Diagnostics->Lines()[0].text,
                ::testing::EndsWith(" : Project was already in use, previous simulation probably crashed. "
                                    "Project settings are corrected to continue the simulation."));
}

TEST_F(ProjectControlTest, RefusalsAreReported) {
    test::WriteFile(marker, "");
    // The marker is present, so the project is not locked and unlocking is refused.
    EXPECT_FALSE(UnLockProject(ctx, project));
    EXPECT_FALSE(LockProject(ctx, ""));
    EXPECT_FALSE(UnLockProject(ctx, ""));
    EXPECT_FALSE(LockProject(ctx, dir.file("GONE.lit")));
    EXPECT_FALSE(UnLockProject(ctx, dir.file("GONE.lit")));
    // Each refusal adds one box in call order. An empty project name and a missing folder are each
    // tried for both lock and unlock.
    EXPECT_EQ(sink.Prompts(), (std::vector<std::string>{
                                  "Project is not locked, when trying to unlock the project!",
                                  "No project defined in function LockProject!",
                                  "No project defined in function UnLockProject!",
                                  "Project can not be found: " + dir.file("GONE.lit"),
                                  "Project can not be found: " + dir.file("GONE.lit"),
                              }));
    // An empty name gives an exclamation box when locking but a critical box when unlocking.
    EXPECT_EQ(sink.boxes[1].buttons, MsgBox::Exclamation);
    EXPECT_EQ(sink.boxes[2].buttons, MsgBox::Critical);
    // The marker written at the start survives all the refused calls.
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(ProjectControlTest, RunWithoutCaseManagerLeavesTheProjectAlone) {
    // With this flag every call succeeds, even LockProject with an empty name. No marker is
    // written and no message is raised.
    ctx.RunFromTempDirWithoutCMT = true;
    EXPECT_TRUE(LockProject(ctx, ""));
    EXPECT_TRUE(UnLockProject(ctx, project));
    EXPECT_TRUE(CheckProjectVersion(ctx, project));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ProjectControlTest, CheckProjectVersionWarnsOnADifferenceOnly) {
    // The program ini points the check at a suite ini file and names the project's version file,
    // the section and the key.
    test::WriteFile(
        ctx.ProgramIniFile,
        "[Version Info]\r\nVeldoVersionFile=" + dir.file("veldo.ini") +
            "\r\nProjectVersionFile=version.cmt\r\nVeldoVersionSection=Veldo\r\nVeldoVersionKey=Text\r\n");
    const std::string suite = "VELDO version 2.10.1 (build 77)";
    struct Case {
        std::string suiteIni;
        std::string versionFile;     // none when empty
        std::string projectVersion;  // in the warning; no warning when empty
    };
    // Only lines starting with a semicolon are read as a project version. A matching one passes
    // even though its case, its spacing and the suite's build suffix differ, while a differing one
    // is quoted in the warning. A version line without the semicolon, or no version line at all,
    // warns with an empty project version. A missing version file, or a suite ini without the
    // named section, gives no warning.
    const Case cases[] = {
        {"[Veldo]\r\nText=" + suite, "Project file\r\n;  veldo Version 2.10.1 \r\n", ""},
        {"[Veldo]\r\nText=" + suite, "Project file\r\n; Version 2.09\r\n", "Version 2.09"},
        {"[Veldo]\r\nText=" + suite, "Project file\r\nVersion 2.10.1\r\n", "-"},
        {"[Veldo]\r\nText=" + suite, "Project file only\r\n", "-"},
        {"[Veldo]\r\nText=" + suite, "", ""},
        {"[Other]\r\nText=" + suite, "Project file\r\n; Version 2.09\r\n", ""},
    };
    for (const Case& c : cases) {
        // Each row starts with no boxes and a freshly written or removed version file, so nothing
        // carries over from the row before.
        sink.boxes.clear();
        test::WriteFile(dir.file("veldo.ini"), c.suiteIni);
        std::filesystem::remove(project + "/version.cmt");
        if (!c.versionFile.empty()) {
            test::WriteFile(project + "/version.cmt", c.versionFile);
        }
        // The check returns true for every row, and a difference only adds a warning box.
        EXPECT_TRUE(CheckProjectVersion(ctx, project));
        if (c.projectVersion.empty()) {
            EXPECT_TRUE(sink.boxes.empty()) << c.versionFile;
            continue;
        }
        ASSERT_EQ(sink.boxes.size(), 1u) << c.versionFile;
        // The prompt always quotes the suite text and ends with the project version, which is
        // empty for the rows marked -.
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
