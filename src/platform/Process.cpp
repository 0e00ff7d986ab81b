#include "platform/Process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/FileSystem.h"

extern char** environ;

namespace vld::platform {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::size_t SkipSpaces(const std::string& line, std::size_t i) {
    while (i < line.size() && IsSpace(line[i])) {
        ++i;
    }
    return i;
}

std::size_t SkipWord(const std::string& line, std::size_t i) {
    while (i < line.size() && !IsSpace(line[i])) {
        ++i;
    }
    return i;
}

// The end of the first text from start up to a later blank, or the end, that is a program file; npos
// when none is before a quote.
std::size_t EndOfLongerProgramPath(const std::string& line, std::size_t start, std::size_t end,
                                   const IsProgramFile& isProgramFile) {
    for (std::size_t next = SkipSpaces(line, end); next < line.size(); next = SkipSpaces(line, end)) {
        end = SkipWord(line, next);
        const std::string candidate = line.substr(start, end - start);
        if (candidate.find('"') != std::string::npos) {
            break;
        }
        if (isProgramFile(candidate)) {
            return end;
        }
    }
    return std::string::npos;
}

// The program name knows no escapes: it runs from a quote to the next quote, or to the next blank; when
// that word is not a program file, to the first later blank (or the end) before which the text is one.
std::string TakeProgramName(const std::string& line, std::size_t& i, const IsProgramFile& isProgramFile) {
    if (line[i] == '"') {
        const std::size_t close = line.find('"', i + 1);
        std::string name = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
        i = close == std::string::npos ? line.size() : close + 1;
        return name;
    }
    const std::size_t start = i;
    i = SkipWord(line, start);
    if (isProgramFile && !isProgramFile(line.substr(start, i - start))) {
        if (const std::size_t end = EndOfLongerProgramPath(line, start, i, isProgramFile);
            end != std::string::npos) {
            i = end;
        }
    }
    return line.substr(start, i - start);
}

std::string TakeArgument(const std::string& line, std::size_t& i) {
    std::string argument;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsSpace(line[i]))) {
        if (line[i] == '\\') {
            std::size_t end = i;
            while (end < line.size() && line[end] == '\\') {
                ++end;
            }
            const std::size_t count = end - i;
            const bool beforeQuote = end < line.size() && line[end] == '"';
            argument.append(beforeQuote ? count / 2 : count, '\\');
            if (beforeQuote && count % 2 == 1) {
                argument += '"';
                ++end;
            }
            i = end;
        } else if (line[i] == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                argument += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
        } else {
            argument += line[i++];
        }
    }
    return argument;
}

// A program given with a path may be written with the suite's separators and another letter case.
std::string ProgramPath(const std::string& program) {
    if (program.find_first_of("/\\") == std::string::npos) {
        return program;
    }
    return ResolveCase(program);
}

int OpenEndHandle(int id) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, id, 0));
#else
    (void)id;
    return -1;
#endif
}

// Reaps the process when it has ended; true then.
bool Reap(Process& process) {
    int status = 0;
    const pid_t result = waitpid(process.id, &status, WNOHANG);
    if (result == 0) {
        return false;
    }
    if (process.handle >= 0) {
        close(process.handle);
    }
    return true;
}

bool ReapEnded(std::vector<Process>& processes) {
    processes.erase(std::remove_if(processes.begin(), processes.end(), Reap), processes.end());
    return processes.empty();
}

// Processes without an end handle (an old kernel) are polled every few milliseconds instead.
void WaitForHandles(const std::vector<Process>& processes, std::chrono::milliseconds timeout) {
    std::vector<pollfd> handles;
    for (const Process& process : processes) {
        if (process.handle >= 0) {
            handles.push_back({process.handle, POLLIN, 0});
        }
    }
    const bool allHaveHandles = handles.size() == processes.size();
    const auto slice = allHaveHandles ? timeout : std::min(timeout, std::chrono::milliseconds(5));
    if (handles.empty()) {
        std::this_thread::sleep_for(slice);
        return;
    }
    if (poll(handles.data(), handles.size(), static_cast<int>(slice.count())) < 0 && errno != EINTR) {
        throw std::system_error(errno, std::generic_category());
    }
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine,
                                          const IsProgramFile& isProgramFile) {
    std::vector<std::string> words;
    std::size_t i = SkipSpaces(commandLine, 0);
    if (i >= commandLine.size()) {
        return words;
    }
    words.push_back(TakeProgramName(commandLine, i, isProgramFile));
    for (i = SkipSpaces(commandLine, i); i < commandLine.size(); i = SkipSpaces(commandLine, i)) {
        words.push_back(TakeArgument(commandLine, i));
    }
    return words;
}

bool ProcessLauncher::Start(const std::string& commandLine, int /*showMode*/, Process& process,
                            std::string& error) {
    std::vector<std::string> words = SplitCommandLine(commandLine, IsRegularFile);
    if (words.empty() || words[0].empty()) {
        error = "The command line names no program";
        return false;
    }
    words[0] = ProgramPath(words[0]);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t id = 0;
    const int result = posix_spawnp(&id, argv[0], nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        error = std::strerror(result);
        return false;
    }
    process = {static_cast<int>(id), OpenEndHandle(static_cast<int>(id))};
    return true;
}

bool ProcessLauncher::WaitForAll(std::vector<Process>& processes, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ReapEnded(processes)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        WaitForHandles(processes, left);
    }
    return true;
}

ProcessLauncher& SystemProcessLauncher() {
    static ProcessLauncher launcher;
    return launcher;
}

}  // namespace vld::platform
