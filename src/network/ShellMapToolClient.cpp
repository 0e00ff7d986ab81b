/*
 * Implements the map tool client by running the command line from the settings through
 * RunShellTasks, with one argument set per request. Version and OpenFile each run the tool once,
 * and OpenFile records each path the tool accepted. SaveFile runs the tool again with the start-up
 * path, the project ini, every recorded file and the save target in one command line. For that
 * reason, SetStartUpPath and SetWevlonProjectIniFile must come before SaveFile.
 */
#include "network/ShellMapToolClient.h"

#include "base/Failure.h"
#include "services/RunShell.h"

namespace vld {

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return "";
    }
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

}  // namespace

ShellMapToolClient::ShellMapToolClient(Reporter& messages, RunObserver& observer,
                                       MapToolCallSettings settings, platform::ProcessLauncher& launcher)
    : messages_(messages), observer_(observer), settings_(std::move(settings)), launcher_(launcher) {
    // Text of only blanks counts as empty too.
    if (Trimmed(settings_.MapToolCall).empty()) {
        throw Failure(429, "the map tool client cannot be created: [General] MapToolCall is empty");
    }
}

bool ShellMapToolClient::Call(const std::string& arguments, std::string& answer) {
    std::vector<ShellTask> tasks(1);
    tasks[0].CommandLine = settings_.MapToolCall + " " + arguments;
    tasks[0].ShowMode = 0;
    tasks[0].ReturnCodeFile = settings_.MapToolCallRtnFile;
    bool shellBusy = false;
    RunShellTasks(messages_, observer_, shellBusy, tasks, launcher_);
    // The return code and message come back in the task; the answer is the message with
    // surrounding blanks and line ends removed.
    answer = Trimmed(tasks[0].ReturnMessage);
    return tasks[0].ReturnCode == 0;
}

std::string ShellMapToolClient::Version() {
    std::string answer;
    if (!Call("/version", answer)) {
        throw Failure(429, "the map tool gave no version: " + answer);
    }
    return answer;
}

bool ShellMapToolClient::OpenFile(const std::string& path) {
    std::string answer;
    if (!Call("/open " + Quoted(path), answer)) {
        return false;
    }
    // Only paths the tool opened are kept, to be reopened by SaveFile.
    opened_.push_back(path);
    return true;
}

bool ShellMapToolClient::SaveFile(const std::string& path) {
    // A start-up path or ini that was never set is passed as an empty quoted argument.
    std::string arguments = "/startup " + Quoted(startUpPath_) + " /ini " + Quoted(projectIni_);
    for (const std::string& file : opened_) {
        arguments += " /open " + Quoted(file);
    }
    arguments += " /save " + Quoted(path);
    std::string answer;
    return Call(arguments, answer);
}

}  // namespace vld
