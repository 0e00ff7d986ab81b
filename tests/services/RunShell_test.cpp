/*
 * Tests RunShellTasks and ReadReturnCodes. Tasks run either as real processes of the suite stub
 * program or through FakeLauncher, and the tests check return codes, return messages, the
 * reporter's boxes, the shared busy flag and the observer's record. The fixture passes the same
 * shellBusy bool to RunShellTasks and, by reference, to RecordingObserver, so the observer sees
 * its live value during each wait. Messages go through a Reporter into a RecordingSink. Task()
 * builds each ShellTask and places any return-code file inside the test's temporary folder.
 */
#include "services/RunShell.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "services/Reporter.h"
#include "services/RunObserver.h"
#include "support/RecordingSink.h"
#include "support/SuiteStub.h"
#include "support/TempDir.h"

namespace vld {
namespace {

using test::SuiteStubCommand;

// Records what the window would see while programs run.
class RecordingObserver : public RunObserver {
  public:
    // The flag is held by reference, so each ProcessPendingEvents call reads the value
    // RunShellTasks has at that moment. The bool must outlive the observer.
    explicit RecordingObserver(const bool& shellBusy) : shellBusy_(shellBusy) {}
    // Calls are appended in order, so one run that sets the busy cursor on and then off records
    // {true, false}.
    void BusyCursor(bool busy) override { cursor.push_back(busy); }
    void ProcessPendingEvents() override {
        ++pendingEvents;
        // Once any wait happens while the shell is not busy, this turns false and stays false. It
        // starts true, so a run with no waits leaves it true.
        busyWhileWaiting = busyWhileWaiting && shellBusy_;
    }

    std::vector<bool> cursor;
    int pendingEvents = 0;
    bool busyWhileWaiting = true;

  private:
    const bool& shellBusy_;
};

// Refuses to start, or pretends that its programs run for a number of waits; a termination signal
// comes after a number of waits when asked.
class FakeLauncher : public platform::ProcessLauncher {
  public:
    // The start count doubles as the process id, so the first program started gets id 1. A
    // non-empty startError makes every start fail and is handed back as the error text.
    bool Start(const std::string&, int, platform::Process& process, std::string& error) override {
        ++starts;
        error = startError;
        process.id = starts;
        return startError.empty();
    }
    // Returns false, meaning still running, while waitsLeft counts down or a signal is pending;
    // the time-out is ignored. With waitsLeft = 3, calls one to three return false and the fourth
    // clears the list and returns true.
    bool WaitForAll(std::vector<platform::Process>& processes, std::chrono::milliseconds) override {
        ++waits;
        if (waitsLeft-- > 0 || TerminationSignal() != 0) {
            return false;
        }
        processes.clear();
        return true;
    }
    int TerminationSignal() const override {
        // A negative signalAfterWaits turns the signal off. With 2, SIGTERM is reported from the
        // second WaitForAll call on and stays reported in later runs, because waits is never
        // reset.
        return signalAfterWaits >= 0 && waits >= signalAfterWaits ? SIGTERM : 0;
    }
    // Records the id of each process it is told to end, so a test can check which programs were
    // stopped.
    void EndAll(std::vector<platform::Process>& processes) override {
        for (const platform::Process& process : processes) {
            ended.push_back(process.id);
        }
        processes.clear();
    }

    std::string startError;
    int waitsLeft = 0;
    int starts = 0;
    int waits = 0;
    int signalAfterWaits = -1;
    std::vector<int> ended;
};

class RunShellTest : public ::testing::Test {
  protected:
    // shellBusy is declared before observer, so the bool exists before the observer binds its
    // reference to it.
    RunShellTest() : messages(sink), observer(shellBusy) {}

    ShellTask Task(const std::string& commandLine, const std::string& returnFile) {
        ShellTask task;
        task.CommandLine = commandLine;
        // An empty name means the task has no return-code file; any other name becomes a path in
        // the temporary folder.
        task.ReturnCodeFile = returnFile.empty() ? "" : dir.file(returnFile);
        return task;
    }

    test::RecordingSink sink;
    Reporter messages;
    bool shellBusy = false;
    RecordingObserver observer;
    test::TempDir dir;
};

TEST_F(RunShellTest, ReturnCodeFromFileOr72WithoutOne) {
    std::vector<ShellTask> tasks{
        Task(SuiteStubCommand("--exit-code 3"), ""),
        Task(SuiteStubCommand("--return-file " + dir.file("rc.txt") +
                              " --return-code 910 --message \"Large balance\""),
             "rc.txt"),
    };
    // Without a launcher argument, the call starts real processes, here the stub program.
    RunShellTasks(messages, observer, shellBusy, tasks);
    // The stub exits with 3, yet the task without a return-code file gets 72, so the process exit
    // code is not used as the return code.
    EXPECT_EQ(tasks[0].ReturnCode, 72);
    EXPECT_EQ(tasks[0].Started, 1);
    EXPECT_EQ(tasks[1].ReturnCode, 910);
    // The message keeps the line ending that the stub wrote after it.
    EXPECT_EQ(tasks[1].ReturnMessage, "Large balance\r\n");
    EXPECT_FALSE(shellBusy);
    EXPECT_EQ(observer.cursor, (std::vector<bool>{true, false}));
    EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(RunShellTest, StaleReturnCodeFileIsDeletedSoACrashGivesOne) {
    // A leftover file holding 0 would read as success if it survived the run.
    test::WriteFile(dir.file("rc.txt"), "0\r\n");
    std::vector<ShellTask> tasks{Task(SuiteStubCommand("--crash"), "rc.txt")};
    RunShellTasks(messages, observer, shellBusy, tasks);
    // The crashed stub writes nothing, so the deleted file is missing afterwards, and a missing
    // file reads as 1 (compare the last ReadReturnCodes case).
    EXPECT_EQ(tasks[0].ReturnCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("rc.txt")));
}

TEST_F(RunShellTest, ReturnCodeFileThatCannotBeDeletedStartsNothing) {
    // A folder with content at the file's path makes the deletion fail.
    std::filesystem::create_directories(dir.file("rc.txt/held"));  // a folder in its place
    FakeLauncher launcher;
    std::vector<ShellTask> tasks{Task("view.exe", ""), Task("sim.exe case.ini", "rc.txt")};
    tasks[1].ReturnCode = 0;
    RunShellTasks(messages, observer, shellBusy, tasks, launcher);
    // Even view.exe, which has no return-code file, is not started: the failed deletion stops the
    // whole run before any start.
    EXPECT_EQ(launcher.starts, 0);
    // The preset 0 is replaced with 72, so the task cannot look successful.
    EXPECT_EQ(tasks[1].ReturnCode, 72);
    EXPECT_EQ(tasks[1].Started, 0);
    EXPECT_FALSE(shellBusy);
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{"Could not delete the return-code file " + dir.file("rc.txt") +
                                        " before the run, so this program was not started: "
                                        "sim.exe case.ini"}));
    EXPECT_TRUE(messages.ErrorReported);
}

TEST_F(RunShellTest, TasksRunAtTheSameTime) {
    // The first task ends only after the second one has started.
    const std::string flag = dir.file("second-started");
    std::vector<ShellTask> tasks{
        Task(SuiteStubCommand("--wait-for " + flag + " --return-file " + dir.file("1.rtn")), "1.rtn"),
        Task(SuiteStubCommand("--touch " + flag + " --return-file " + dir.file("2.rtn") + " --return-code 5"),
             "2.rtn"),
    };
    RunShellTasks(messages, observer, shellBusy, tasks);
    EXPECT_EQ(tasks[0].ReturnCode, 0);
    EXPECT_EQ(tasks[0].ReturnMessage, "");
    EXPECT_EQ(tasks[1].ReturnCode, 5);
}

TEST_F(RunShellTest, MissingProgramIsReportedWithoutWaiting) {
    // The first start fails, so the second task with its two-second delay is never started and
    // nothing is waited for.
    std::vector<ShellTask> tasks{Task("/no/such/sim.exe case.ini", "rc.txt"),
                                 Task(SuiteStubCommand("--delay-ms 2000"), "")};
    RunShellTasks(messages, observer, shellBusy, tasks);
    ASSERT_EQ(sink.boxes.size(), 1u);
    // The launcher's error text follows the command line after a CR LF.
    EXPECT_EQ(sink.boxes[0].prompt,
              "Cannot execute the following program: /no/such/sim.exe case.ini\r\nError: No such file or "
              "directory");
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::Critical);
    EXPECT_EQ(sink.boxes[0].title, "Error:");
    EXPECT_EQ(tasks[0].Started, 0);
    EXPECT_EQ(tasks[0].ReturnCode, 72);
    EXPECT_EQ(tasks[1].Started, 0);
    EXPECT_FALSE(shellBusy);
    EXPECT_EQ(observer.pendingEvents, 0);
    // No busy cursor is set when no program was started.
    EXPECT_TRUE(observer.cursor.empty());
}

TEST_F(RunShellTest, FailedStartReportsTheLaunchersError) {
    FakeLauncher launcher;
    launcher.startError = "Access is denied";
    std::vector<ShellTask> tasks{Task("sim.exe", "")};
    RunShellTasks(messages, observer, shellBusy, tasks, launcher);
    EXPECT_EQ(sink.Prompts(),
              (std::vector<std::string>{
                  "Cannot execute the following program: sim.exe\r\nError: Access is denied"}));
}

TEST_F(RunShellTest, WindowEventsAreProcessedBetweenWaits) {
    FakeLauncher launcher;
    launcher.waitsLeft = 3;
    // The task with an empty command line is skipped, so only two starts happen.
    std::vector<ShellTask> tasks{Task("sim.exe", ""), Task("", ""), Task("view.exe", "")};
    RunShellTasks(messages, observer, shellBusy, tasks, launcher);
    EXPECT_EQ(launcher.starts, 2);
    // Three waits report programs still running, and window events are processed once after each
    // of them.
    EXPECT_EQ(observer.pendingEvents, 3);
    EXPECT_TRUE(observer.busyWhileWaiting);
    EXPECT_FALSE(shellBusy);
}

// Asked to end, the runner ends the programs it waits for and starts no more; no task looks finished,
// whatever code it held before.
TEST_F(RunShellTest, TerminationSignalEndsTheProgramsAndStartsNoMore) {
    // This stale file would read as success if the signal left it in place.
    test::WriteFile(dir.file("rc.txt"), "0\r\n");
    FakeLauncher launcher;
    launcher.waitsLeft = 5;
    // The first wait returns false without a signal and events are processed once. The second wait
    // sees SIGTERM, so process 1 is ended before any more events are processed.
    launcher.signalAfterWaits = 2;
    std::vector<ShellTask> tasks{Task("sim.exe", "rc.txt")};
    RunShellTasks(messages, observer, shellBusy, tasks, launcher);
    EXPECT_EQ(launcher.ended, std::vector<int>{1});
    EXPECT_EQ(tasks[0].ReturnCode, 72);
    EXPECT_EQ(observer.pendingEvents, 1);
    EXPECT_FALSE(shellBusy);
    EXPECT_EQ(sink.Prompts(), std::vector<std::string>{
                                  "Ended the running program and its process group on SIGTERM: sim.exe"});

    sink.boxes.clear();
    tasks[0].ReturnCode = 0;
    // The fake still reports SIGTERM, so the second run starts nothing and shows no new box, while
    // the preset 0 becomes 72 again.
    RunShellTasks(messages, observer, shellBusy, tasks, launcher);
    EXPECT_EQ(launcher.starts, 1);
    EXPECT_EQ(tasks[0].Started, 0);
    EXPECT_EQ(tasks[0].ReturnCode, 72);
    EXPECT_TRUE(sink.boxes.empty());
}

// A program still running at its time-out is ended with its process group and counts as not finished;
// one that ends in time is read as usual, and a time-out marked on a task before does not stick.
TEST_F(RunShellTest, TimeOutEndsTheProgramWithItsGroup) {
    const std::string pidFile = dir.file("stub.pid");
    // The stub writes its process id to pidFile and would then sleep for 60 seconds, well past the
    // one-second limit.
    std::vector<ShellTask> tasks{Task(
        SuiteStubCommand("--pid-file " + pidFile + " --delay-ms 60000 --return-file " + dir.file("rc.txt")),
        "rc.txt")};
    RunShellTasks(messages, observer, shellBusy, tasks, platform::SystemProcessLauncher(),
                  std::chrono::seconds(1));
    EXPECT_TRUE(tasks[0].TimedOut);
    EXPECT_EQ(tasks[0].ReturnCode, 72);
    EXPECT_FALSE(shellBusy);
    const std::string pid = test::ReadFile(pidFile);
    ASSERT_FALSE(pid.empty());
    EXPECT_FALSE(std::filesystem::exists("/proc/" + pid)) << pid;  // ended and reaped

    tasks[0].CommandLine = SuiteStubCommand("--return-file " + dir.file("rc.txt") + " --return-code 5");
    // The same task object is run again with a fresh command line, so this shows that TimedOut is
    // reset on each run.
    RunShellTasks(messages, observer, shellBusy, tasks, platform::SystemProcessLauncher(),
                  std::chrono::seconds(60));
    EXPECT_FALSE(tasks[0].TimedOut);
    EXPECT_EQ(tasks[0].ReturnCode, 5);
}

TEST_F(RunShellTest, SkippedTaskKeepsItsReturnCodeFile) {
    test::WriteFile(dir.file("old.rtn"), "0\r\n");
    FakeLauncher launcher;
    // An empty command line skips the task.
    std::vector<ShellTask> tasks{Task("", "old.rtn")};
    RunShellTasks(messages, observer, shellBusy, tasks, launcher);
    EXPECT_EQ(tasks[0].ReturnCode, 72);
    EXPECT_EQ(tasks[0].Started, 0);
    // Unlike a started task's file, the skipped task's file is left untouched.
    EXPECT_EQ(test::ReadFile(dir.file("old.rtn")), "0\r\n");
}

TEST_F(RunShellTest, ReadReturnCodesParsesFiles) {
    struct Case {
        std::string content;
        int code;
        std::string message;
    };
    // Leading blanks are skipped, and the message is the text after the first blank or tab that
    // follows the code, trailing line endings included. The expected codes for 2.5 and 3.5 fit
    // rounding halves to the even neighbour. The last three cases begin with byte-order marks that
    // are skipped before the code.
    const Case cases[] = {
        {"0", 0, ""},
        {"0\r\n", 0, ""},
        {"-0", 0, ""},
        {"910 Large balance error", 910, "Large balance error"},
        {"  102\tbalance\r\nsecond line\r\n", 102, "balance\r\nsecond line\r\n"},
        {"2.5 half", 2, "half"},
        {"3.5", 4, ""},
        {"12abc def", 12, "def"},
        {"\xEF\xBB\xBF"
         "910 Large balance error\r\n",
         910, "Large balance error\r\n"},
        {std::string("\xFF\xFE"
                     "9\0"
                     "1\0"
                     "0\0 \0"
                     "o\0k\0",
                     14),
         910, "ok"},
        {std::string("\xFE\xFF\0"
                     "1\0"
                     "0\0"
                     "2",
                     8),
         102, ""},
    };
    for (const Case& c : cases) {
        test::WriteFile(dir.file("rc.txt"), c.content);
        std::vector<ShellTask> tasks{Task("sim.exe", "rc.txt")};
        EXPECT_EQ(ReadReturnCodes(tasks), c.code) << c.content;
        EXPECT_EQ(tasks[0].ReturnCode, c.code) << c.content;
        EXPECT_EQ(tasks[0].ReturnMessage, c.message) << c.content;
    }
    // A file without a code never reads as success.
    for (const std::string content :
         {"", "\r\n", "abc def", "NaN", "1e999", "1e300", "-inf", "\xEF\xBB\xBF"}) {
        test::WriteFile(dir.file("rc.txt"), content);
        std::vector<ShellTask> tasks{Task("sim.exe", "rc.txt")};
        EXPECT_EQ(ReadReturnCodes(tasks), 9999) << content;
        EXPECT_TRUE(tasks[0].ReturnMessage.starts_with("the return-code file " + dir.file("rc.txt") +
                                                       " holds no return code"))
            << content;
    }
    test::WriteFile(dir.file("rc.txt"), "abc def");
    std::vector<ShellTask> noCode{Task("sim.exe", "rc.txt")};
    ReadReturnCodes(noCode);
    EXPECT_EQ(noCode[0].ReturnMessage,
              "the return-code file " + dir.file("rc.txt") + " holds no return code: abc def");

    // A listed file that does not exist gives 1, while a task with no return-code file keeps 72.
    std::vector<ShellTask> tasks{Task("sim.exe", "missing.txt"), Task("sim.exe", ""),
                                 Task("sim.exe", "rc.txt")};
    test::WriteFile(dir.file("rc.txt"), "910");
    // The combined result for this mix of 1, 72 and 910 is expected to be 911.
    EXPECT_EQ(ReadReturnCodes(tasks), 911);
    EXPECT_EQ(tasks[0].ReturnCode, 1);
    EXPECT_EQ(tasks[1].ReturnCode, 72);
}

}  // namespace
}  // namespace vld
