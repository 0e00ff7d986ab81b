#include "services/RunShell.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/EntityParser.h"
#include "base/Failure.h"
#include "base/NumberText.h"
#include "base/TextEncoding.h"
#include "platform/FileSystem.h"
#include "platform/TerminationSignals.h"
#include "services/BusyCursor.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"
#include "services/RunObserver.h"

namespace vld {

namespace {

constexpr std::chrono::milliseconds kWaitSlice{250};

void ReportCannotExecute(Reporter& messages, const std::string& commandLine, const std::string& error) {
    ReportMessage(messages, "Cannot execute the following program: " + commandLine + "\r\nError: " + error,
                  MsgBox::Critical, "Error:", Level::Error, true);
}

// The code a return-code file's first token gives, to the nearest integer; empty when the token holds
// no number (empty, text only, "NaN") or one beyond the integers ("1e999").
std::optional<int> ReturnCodeOf(const std::string& token) {
    const std::optional<double> value = LeadingNumberIfAny(token);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

void ReadReturnCode(ShellTask& task) {
    if (!FileExists(task.ReturnCodeFile)) {
        task.ReturnCode = ReturnCodes::FileNotOpened;
        return;
    }
    const std::optional<std::string> content = platform::ReadWholeFile(task.ReturnCodeFile);
    if (!content) {
        task.ReturnCode = ReturnCodes::FileUnreadable;
        return;
    }
    // Programs that write their return code with a byte-order mark, or in UTF-16, mean the same code.
    const std::string whole = DecodeFileText(*content).text;
    std::string text = whole;
    const std::optional<int> code = ReturnCodeOf(EntityParser::NextToken(text));
    if (!code) {
        // A program that left no code did not report success.
        task.ReturnCode = ReturnCodes::FileUnreadable;
        task.ReturnMessage = "the return-code file " + task.ReturnCodeFile + " holds no return code" +
                             (whole.empty() ? "" : ": " + whole);
        return;
    }
    task.ReturnCode = *code;
    task.ReturnMessage = text;
}

// A return-code file left by an earlier run would be read as this run's result, so every task's file
// goes before any program starts. False, after a report, when one cannot be deleted.
bool RemoveEarlierReturnCodeFiles(Reporter& messages, std::vector<ShellTask>& tasks) {
    for (ShellTask& task : tasks) {
        if (task.CommandLine.empty()) {
            continue;
        }
        task.ReturnMessage.clear();
        task.ReturnCode = ReturnCodes::NotReported;
        task.TimedOut = false;
        const std::string& file = task.ReturnCodeFile;
        if (!file.empty() && !platform::RemoveFile(file) &&
            (platform::IsRegularFile(file) || platform::IsDirectory(file))) {
            ReportMessage(messages,
                          "Could not delete the return-code file " + file +
                              " before the run, so this program was not started: " + task.CommandLine,
                          MsgBox::Critical, "Error:", Level::Error, true);
            return false;
        }
    }
    return true;
}

// When this program is asked to end, so are the programs it waits for, with what they started. Their
// tasks keep the code "not reported": none of them finished.
void EndPrograms(Reporter& messages, platform::ProcessLauncher& launcher,
                 std::vector<platform::Process>& running, const std::vector<ShellTask>& tasks) {
    if (running.empty()) {
        return;
    }
    launcher.EndAll(running);
    for (const ShellTask& task : tasks) {
        if (task.Started != 0) {
            ReportMessage(messages,
                          "Ended the running program and its process group on " +
                              platform::SignalName(launcher.TerminationSignal()) + ": " + task.CommandLine,
                          MsgBox::Information, "", Level::Info, true);
        }
    }
}

// Waits until every program has ended, a termination signal came or the time-out passed; true when the
// time-out passed first.
bool WaitForPrograms(RunObserver& observer, platform::ProcessLauncher& launcher,
                     std::vector<platform::Process>& running, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const bool timed = timeout > std::chrono::seconds::zero();
    while (!launcher.WaitForAll(running, kWaitSlice) && launcher.TerminationSignal() == 0) {
        if (timed && std::chrono::steady_clock::now() >= deadline) {
            return true;
        }
        observer.ProcessPendingEvents();
    }
    return false;
}

// Programs that ran past their time-out are ended with what they started; none of them finished.
void EndTimedOutPrograms(platform::ProcessLauncher& launcher, std::vector<platform::Process>& running,
                         std::vector<ShellTask>& tasks) {
    launcher.EndAll(running);
    for (ShellTask& task : tasks) {
        task.TimedOut = task.Started != 0;
    }
}

}  // namespace

void RunShellTasks(Reporter& messages, RunObserver& observer, bool& shellBusy, std::vector<ShellTask>& tasks,
                   platform::ProcessLauncher& launcher, std::chrono::seconds timeout) {
    std::vector<platform::Process> running;
    const std::string* commandLine = nullptr;
    try {
        if (!RemoveEarlierReturnCodeFiles(messages, tasks)) {
            shellBusy = false;
            return;
        }
        for (ShellTask& task : tasks) {
            if (task.CommandLine.empty()) {
                continue;
            }
            commandLine = &task.CommandLine;
            if (launcher.TerminationSignal() != 0) {
                task.Started = 0;  // the program is ending: it starts nothing more
                continue;
            }
            platform::Process process;
            std::string error;
            task.Started = launcher.Start(task.CommandLine, task.ShowMode, process, error) ? 1 : 0;
            if (task.Started == 0) {
                shellBusy = false;
                ReportCannotExecute(messages, task.CommandLine, error);
                return;
            }
            running.push_back(process);
            shellBusy = true;
        }
        const BusyCursor busy(observer);
        if (WaitForPrograms(observer, launcher, running, timeout)) {
            EndTimedOutPrograms(launcher, running, tasks);
        } else if (launcher.TerminationSignal() != 0) {
            EndPrograms(messages, launcher, running, tasks);
        } else {
            ReadReturnCodes(tasks);
        }
    } catch (const std::exception& failure) {
        shellBusy = false;
        ReportCannotExecute(messages, commandLine ? *commandLine : std::string(), failure.what());
        return;
    }
    shellBusy = false;
}

int ReadReturnCodes(std::vector<ShellTask>& tasks) {
    long long sum = 0;
    for (ShellTask& task : tasks) {
        if (task.CommandLine.empty() || task.ReturnCodeFile.empty()) {
            continue;
        }
        ReadReturnCode(task);
        sum += task.ReturnCode;
    }
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace vld
