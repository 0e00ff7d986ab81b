#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/TerminationSignals.h"

extern char** environ;

namespace vld::platform {

namespace {

// How long a program asked to end may take before it is killed.
constexpr std::chrono::seconds kEndGrace{5};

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

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A program named without a path is looked up in the directories of PATH, as a shell would; when none
// holds it the name stays, and the start fails with "No such file or directory".
std::string SearchPath(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return program;
    }
    const char* path = std::getenv("PATH");
    const std::string directories = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= directories.size();) {
        std::size_t end = directories.find(':', start);
        end = end == std::string::npos ? directories.size() : end;
        const std::string directory = directories.substr(start, end - start);
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        start = end + 1;
    }
    return program;
}

// What the child of a start needs, worked out before it exists.
struct ChildStart {
    const char* file;
    char* const* argv;
    pid_t parent;
    int report;  // where a failed exec sends its errno
};

// The child's part of a start, from vfork to exec. It shares the parent's memory until then, so it only
// makes system calls: it leads a new process group and gets SIGKILL when its parent dies (a parent
// that died before that was asked for ends it at once); the termination signals the parent catches get
// their default action back before any signal is let through.
[[noreturn]] void BecomeProgram(const ChildStart& start) {
    setpgid(0, 0);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != start.parent) {
        _exit(127);
    }
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaction(signal, &defaultAction, nullptr);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(start.file, start.argv, environ);
    const int failure = errno;
    [[maybe_unused]] const ssize_t written = write(start.report, &failure, sizeof failure);
    _exit(127);
}

// vfork rather than fork: copying the parent's page tables would cost more than the rest of a start.
pid_t StartChild(const ChildStart& start) {
    const pid_t child = vfork();
    if (child == 0) {
        BecomeProgram(start);
    }
    return child;
}

// Starts the program; 0, or the errno of why it could not start.
int Spawn(const std::string& file, std::vector<char*>& argv, pid_t& id) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return errno;
    }
    // No handler of ours may run in the child while it shares our memory; signals wait until after.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child = StartChild({file.c_str(), argv.data(), getpid(), report[1]});
    const int startError = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return startError;
    }
    // Also set here, so the group exists before anyone signals it, whichever side runs first.
    setpgid(child, child);
    int failure = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &failure, sizeof failure);  // ends at the exec, which closes the pipe
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof failure)) {
        waitpid(child, nullptr, 0);
        return failure;
    }
    id = child;
    return 0;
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

// Whether the process has ended, leaving it unreaped.
bool HasExited(const Process& process) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(process.id), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid != 0;
}

bool ReapEnded(std::vector<Process>& processes) {
    processes.erase(std::remove_if(processes.begin(), processes.end(), Reap), processes.end());
    return processes.empty();
}

// Processes without an end handle (an old kernel) are polled every few milliseconds instead. The wait
// also ends when wakeHandle becomes readable.
void WaitForHandles(const std::vector<Process>& processes, std::chrono::milliseconds timeout,
                    int wakeHandle) {
    std::vector<pollfd> handles;
    for (const Process& process : processes) {
        if (process.handle >= 0) {
            handles.push_back({process.handle, POLLIN, 0});
        }
    }
    const bool allHaveHandles = handles.size() == processes.size();
    if (wakeHandle >= 0) {
        handles.push_back({wakeHandle, POLLIN, 0});
    }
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
    const int result = Spawn(SearchPath(words[0]), argv, id);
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
        if (left.count() <= 0 || TerminationSignal() != 0) {
            return false;
        }
        WaitForHandles(processes, left, TerminationHandle());
    }
    return true;
}

bool ProcessLauncher::WaitForAny(std::vector<Process>& processes, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::size_t running = processes.size();
    for (ReapEnded(processes); processes.size() == running && !processes.empty(); ReapEnded(processes)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || TerminationSignal() != 0) {
            return false;
        }
        WaitForHandles(processes, left, TerminationHandle());
    }
    return processes.size() < running;
}

int ProcessLauncher::TerminationSignal() const {
    return platform::TerminationSignal();
}

void ProcessLauncher::EndAll(std::vector<Process>& processes) {
    for (const Process& process : processes) {
        kill(-process.id, SIGTERM);
    }
    const auto deadline = std::chrono::steady_clock::now() + kEndGrace;
    std::vector<Process> running = processes;
    for (std::erase_if(running, HasExited); !running.empty(); std::erase_if(running, HasExited)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        WaitForHandles(running, left, -1);
    }
    // An ended leader stays unreaped until here, so its number cannot name another group yet.
    for (Process& process : processes) {
        kill(-process.id, SIGKILL);
        waitpid(process.id, nullptr, 0);
        if (process.handle >= 0) {
            close(process.handle);
        }
    }
    processes.clear();
}

ProcessLauncher& SystemProcessLauncher() {
    static ProcessLauncher launcher;
    return launcher;
}

}  // namespace vld::platform
