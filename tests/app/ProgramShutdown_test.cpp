/*
 * UnloadProgram asks whether to save only when the batch has changed, and it skips the question in
 * batch mode. The answer decides between saving, dropping the changes and staying loaded.
 * TerminateProgram deletes the files directly inside both work folders, leaving their subfolders
 * alone, and closes and drops the diagnostics writer. It refuses, with a message, to clear a
 * folder that is or contains the project folder.
 */
#include "app/ProgramShutdown.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/AppContext.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"

namespace vld {
namespace {

TEST(ProgramShutdownTest, UnloadAsksOnlyForAChangedBatch) {
    test::RecordingSink sink;
    AppContext ctx(sink);
    int saves = 0;
    bool saved = true;
    const auto save = [&] {
        ++saves;
        return saved;
    };
    // An unchanged batch unloads without a box and without saving.
    EXPECT_TRUE(UnloadProgram(ctx, false, save));
    EXPECT_TRUE(sink.boxes.empty());

    // The three answers go to the three following calls in turn. Answer 6 saves and unloads, which
    // makes saves reach 1. Answer 7 unloads without saving. Answer 2 keeps the program loaded.
    sink.answers = {6, 7, 2};
    EXPECT_TRUE(UnloadProgram(ctx, true, save));
    EXPECT_TRUE(UnloadProgram(ctx, true, save));
    EXPECT_FALSE(UnloadProgram(ctx, true, save));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(sink.boxes[0].prompt, "Do you want to save the changes?");
    EXPECT_EQ(sink.boxes[0].buttons, 35);

    saved = false;  // Yes, then a cancelled Save As: the program stays
    sink.answers = {6};
    EXPECT_FALSE(UnloadProgram(ctx, true, save));

    ctx.Messages.BatchMode = true;  // headless the question would always be cancelled
    EXPECT_TRUE(UnloadProgram(ctx, true, save));
}

// The file in the keep subfolder must survive, because only top-level files are deleted. The
// diagnostics file must end with its closing record.
TEST(ProgramShutdownTest, TerminationClearsFilesOfTheWorkDirectoriesOnly) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "cmtwork" / "keep");
    std::filesystem::create_directories(dir.path() / "work");
    test::WriteFile(dir.file("cmtwork/a.dat"), "x");
    test::WriteFile(dir.file("cmtwork/keep/b.dat"), "x");
    test::WriteFile(dir.file("work/c.dat"), "x");
    test::RecordingSink sink;
    AppContext ctx(sink);
    ctx.Batch.CmtWorkDir = dir.file("cmtwork");
    ctx.Batch.WorkDir = dir.file("work");
    ctx.Messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx.Messages);
    ASSERT_TRUE(ctx.Messages.Diagnostics->Start(dir.file("diag.xml"), true));
    TerminateProgram(ctx);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "cmtwork" / "a.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "cmtwork" / "keep" / "b.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "work" / "c.dat"));
    EXPECT_EQ(ctx.Messages.Diagnostics, nullptr);
    EXPECT_NE(test::ReadFile(dir.file("diag.xml")).find(" : Closed\"/>"), std::string::npos);
}

TEST(ProgramShutdownTest, TerminationNeverClearsTheProjectFolderOrOneHoldingIt) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "P.lit" / "work");
    test::WriteFile(dir.file("P.lit/caselist.cmt"), "1 'Base'");
    test::WriteFile(dir.file("P.lit/work/a.dat"), "x");
    test::WriteFile(dir.file("batch.xml"), "x");
    test::RecordingSink sink;
    AppContext ctx(sink);
    ctx.Environment.CurrentCase.ProjectDir = dir.file("P.lit");
    // CmtWorkDir is the project folder with a trailing slash, and WorkDir climbs through ../.. to
    // the folder holding the project. Both are refused, and the messages quote the paths as given
    // rather than normalised.
    ctx.Batch.CmtWorkDir = dir.file("P.lit/");
    ctx.Batch.WorkDir = dir.file("P.lit/work/../..");
    TerminateProgram(ctx);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "P.lit" / "caselist.cmt"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "batch.xml"));
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{"The working directory " + dir.file("P.lit/") +
                                            " is not cleared: it holds the project " + dir.file("P.lit"),
                                        "The working directory " + dir.file("P.lit/work/../..") +
                                            " is not cleared: it holds the project " + dir.file("P.lit")}));

    // A work folder inside the project is cleared normally.
    ctx.Batch.WorkDir = dir.file("P.lit/work");
    TerminateProgram(ctx);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "P.lit" / "work" / "a.dat"));
}

}  // namespace
}  // namespace vld
