/*
 * Tests of RunProcessingActivities, which carries out a list of copy, move, destroy and run
 * activities in order and logs each to diagnostics. Every line starts with its level. File
 * failures are logged at level 3 and the list goes on. A run task whose own diagnostics hold a
 * level 1 line fails, stops the list and makes the call return false. Out of batch mode, failures
 * appear as message boxes instead.
 */
#include "run/ProcessingActivities.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/RunTestSupport.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Activities are built by hand and run through a fresh ProcessingActivities in the temporary
// folder.
class ProcessingActivitiesTest : public ::testing::Test, protected test::CommandLineContext {
  protected:
    static Activity FileActivity(ActivityAction action, const std::string& source,
                                 const std::string& target = "") {
        Activity activity;
        activity.Action = action;
        activity.Source = source;
        activity.Target = target;
        return activity;
    }
    static Activity RunActivity(const std::string& commandLine, const std::string& diagnosticsFile) {
        Activity activity;
        activity.Action = ActivityAction::Run;
        // The command line is padded with spaces, yet the logged command shows none, so the runner
        // trims it.
        activity.TaskRun = "  " + commandLine + " ";
        activity.TaskRunDiagnosticsFile = diagnosticsFile;
        return activity;
    }
    bool Run(std::vector<Activity> activities) {
        ProcessingActivities list;
        list.Activities = std::move(activities);
        return RunProcessingActivities(ctx, list);
    }
};

// Even an empty list ends with the closing line at level 4.
TEST_F(ProcessingActivitiesTest, EmptyListReportsOnlyTheClosingLine) {
    EXPECT_TRUE(Run({}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"4 Files copied/moved/deleted succesfully."});
}

// Each failure is logged at level 3 and the next activity still runs; the list as a whole returns
// true.
TEST_F(ProcessingActivitiesTest, FileOperationsWithWildcardsGoOnAfterFailures) {
    fs::create_directories(dir.path() / "in");
    fs::create_directories(dir.path() / "out");
    WriteFile(dir.file("in/a.XML"), "a");
    WriteFile(dir.file("in/b.xml"), "b");
    WriteFile(dir.file("in/c.txt"), "c");
    WriteFile(dir.file("state.new"), "new state");
    WriteFile(dir.file("state.old"), "old state");
    WriteFile(dir.file("locked.tmp"), "");
    // Read-only, yet the destroy must still remove it.
    fs::permissions(dir.file("locked.tmp"), fs::perms::owner_read);

    // "in\\*.xml" uses a backslash and a lower-case extension, yet copies a.XML and b.xml and
    // leaves c.txt. Action 7 is no known action and is only noted.
    EXPECT_TRUE(Run({
        FileActivity(ActivityAction::Copy, "in\\*.xml", "out"),
        FileActivity(ActivityAction::Copy, "in/*.bin", "out"),
        FileActivity(ActivityAction::Move, "state.new", "state.old"),
        FileActivity(ActivityAction::Destroy, "*.tmp"),
        FileActivity(ActivityAction::Destroy, "in/missing.txt"),
        FileActivity(static_cast<ActivityAction>(7), ""),
    }));

    EXPECT_EQ(ReadFile(dir.file("out/a.XML")), "a");
    EXPECT_EQ(ReadFile(dir.file("out/b.xml")), "b");
    EXPECT_FALSE(fs::exists(dir.path() / "out/c.txt"));
    EXPECT_EQ(ReadFile(dir.file("state.old")), "new state");  // the move replaced it
    EXPECT_FALSE(fs::exists(dir.path() / "state.new"));
    EXPECT_FALSE(fs::exists(dir.path() / "locked.tmp"));  // read-only files go too
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "4 ProcessActivity 1: Copy in\\*.xml to out",
                           "4 ProcessActivity 2: Copy in/*.bin to out",
                           "3 Could not copy the file(s): in/*.bin to out: File not found",
                           "4 ProcessActivity 3: Move state.new to state.old",
                           "4 ProcessActivity 4: Destroy *.tmp",
                           "4 ProcessActivity 5: Destroy in/missing.txt",
                           "3 Could not delete the file: in/missing.txt: File not found",
                           "4 ProcessActivity 6 has unknown enumeration 7",
                           "4 Files copied/moved/deleted succesfully.",
                       }));
}

// A move to a name differing only in case renames the file. Moving SAME.txt onto same.txt finds
// same.txt and keeps its content.
TEST_F(ProcessingActivitiesTest, MoveOntoTheSourceItselfRenamesAndNeverDeletes) {
    WriteFile(dir.file("report.txt"), "report");
    WriteFile(dir.file("same.txt"), "same");
    EXPECT_TRUE(Run({FileActivity(ActivityAction::Move, "report.txt", "REPORT.TXT"),
                     FileActivity(ActivityAction::Move, "SAME.txt", "same.txt")}));
    EXPECT_EQ(ReadFile(dir.file("REPORT.TXT")), "report");
    EXPECT_FALSE(fs::exists(dir.path() / "report.txt"));
    EXPECT_EQ(ReadFile(dir.file("same.txt")), "same");
    // Every line is at level 4, so neither move reported a failure.
    for (const std::string& line : Lines()) {
        EXPECT_EQ(line[0], '4') << line;
    }
}

// The task program touches ran.txt and writes task.xml holding the given line, and those lines
// join ours after the activity line. The second task's level 1 line fails it and adds "Task not
// successful".
TEST_F(ProcessingActivitiesTest, RunTaskDiagnosticsJoinOursAndAnErrorLineStopsTheList) {
    const std::string task = test::StandIn("task_program", "--touch ran.txt --diag-file task.xml");
    EXPECT_FALSE(Run({
        RunActivity(task + " --diag-line \"3 Series read\"", "task.xml"),
        RunActivity(task + " --diag-line \"1 Input series missing\"", "task.xml"),
        FileActivity(ActivityAction::Destroy, "ran.txt"),
    }));
    EXPECT_TRUE(fs::exists(dir.path() / "ran.txt"));  // the destroy after the failed task never ran
    const std::vector<std::string> lines = Lines();
    // Each task's header and diagnostics line, plus the failure line; lines[2] is the second
    // header.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "4 ProcessActivity 1: Run " + task + " --diag-line \"3 Series read\"");
    EXPECT_EQ(lines[1], "3 Series read");
    EXPECT_EQ(lines[3], "1 Input series missing");
    EXPECT_EQ(lines[4], "1 Task not successful: " + task + " --diag-line \"1 Input series missing\"");
}

// A diagnostics file as other programs write it: prefixed elements, description before level and an
// eventCode of their own. Its error line fails the task.
TEST_F(ProcessingActivitiesTest, AnErrorLineOfAnotherProgramsDiagnosticsFileFailsTheTask) {
    WriteFile(dir.file("written.xml"),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<pi:Diag xmlns:pi=\"urn:example:forecast:pi\" version=\"1.2\">\n"
              "  <pi:line description=\"Series read\" eventCode=\"Import.Info\" level=\"3\"/>\n"
              "  <pi:line description=\"Input series missing\" eventCode=\"Import.Error\" level=\"1\"/>\n"
              "</pi:Diag>\n");
    const std::string task = test::StandIn("task_program", "--copy-from written.xml --copy-to task.xml");
    // The task copies written.xml into task.xml as its diagnostics.
    EXPECT_FALSE(Run({RunActivity(task, "task.xml"), FileActivity(ActivityAction::Destroy, "written.xml")}));
    EXPECT_TRUE(fs::exists(dir.path() / "written.xml"));  // the list stopped at the failed task
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"4 ProcessActivity 1: Run " + task, "3 Series read",
                                        "1 Input series missing", "1 Task not successful: " + task}));
}

TEST_F(ProcessingActivitiesTest, WithNoDebugOnlyFailuresReachTheFile) {
    // With noDebugMessages set, level 4 lines, the closing line among them, are dropped and only
    // the level 3 failure is written.
    ctx.Messages.Diagnostics->noDebugMessages = true;
    EXPECT_TRUE(Run({FileActivity(ActivityAction::Move, "none.*", "x")}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"3 Could not move file(s): none.* to x: File not found"});
}

TEST_F(ProcessingActivitiesTest, InteractiveModeShowsOnlyFailures) {
    // Only the copy failure shows a box; the run activity with an empty command line adds none and
    // the result stays true.
    ctx.Messages.BatchMode = false;
    EXPECT_TRUE(Run({FileActivity(ActivityAction::Copy, "nothing.txt", "x"), RunActivity("", "")}));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].prompt, "Could not copy the file(s): nothing.txt to x: File not found");
    EXPECT_EQ(sink.boxes[0].title, "Error:");
}

}  // namespace
}  // namespace vld
