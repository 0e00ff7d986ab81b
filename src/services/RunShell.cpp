#include "services/RunShell.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

int NearestInteger(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::nearbyint(std::clamp(value, -limit, limit)));
}

void ReadReturnCode(ShellTask& task) {
    if (!FileExists(task.ReturnCodeFile)) {
        task.ReturnCode = ReturnCodes::FileNotOpened;
        return;
    }
    // Programs that write their return code with a byte-order mark, or in UTF-16, mean the same code.
    std::string text = DecodeFileText(platform::ReadWholeFile(task.ReturnCodeFile)
                                          .value_or(std::to_string(ReturnCodes::FileUnreadable)))
                           .text;
    task.ReturnCode = NearestInteger(LeadingNumber(EntityParser::NextToken(text)));
    task.ReturnMessage = text;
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

}  // namespace

void RunShellTasks(Reporter& messages, RunObserver& observer, bool& shellBusy, std::vector<ShellTask>& tasks,
                   platform::ProcessLauncher& launcher) {
    std::vector<platform::Process> running;
    const std::string* commandLine = nullptr;
    try {
        for (ShellTask& task : tasks) {
            if (task.CommandLine.empty()) {
                continue;
            }
            commandLine = &task.CommandLine;
            if (!task.ReturnCodeFile.empty()) {
                platform::RemoveFile(task.ReturnCodeFile);
            }
            task.ReturnMessage.clear();
            task.ReturnCode = ReturnCodes::NotReported;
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
        while (!launcher.WaitForAll(running, kWaitSlice) && launcher.TerminationSignal() == 0) {
            observer.ProcessPendingEvents();
        }
        if (launcher.TerminationSignal() != 0) {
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
