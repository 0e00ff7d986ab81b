/*
 * Starts test programs as child processes and reports how they ended. Each entry point goes
 * through Start, which builds the argument array, forks (or calls forkpty for a terminal run),
 * lets the child prepare itself, changes to the working directory and execs the program; the child
 * ends with 127 if chdir or execv fails. WaitFor and WaitForProgram turn a wait status into the
 * exit code, or -1 for a signal or a failed fork or wait. The caught run sends output to temporary
 * files that are read back after the wait, and the terminal run reads the pseudo-terminal while
 * the child runs.
 */
#include "support/RunProgram.h"

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace vld::test {

namespace {

// Starts the program in a child process, which first does what prepare says; returns the child's id
// or -1.
pid_t Start(const std::string& program, const std::vector<std::string>& arguments,
            const std::string& workingDirectory, const std::function<void()>& prepare,
            const std::function<pid_t()>& fork = ::fork) {
    // The pointers point into program and arguments; execv needs the trailing nullptr.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // fork is a parameter so that the terminal run can pass forkpty instead.
    const pid_t child = fork();
    if (child == 0) {
        // prepare runs only in the child, so its dup2 and unsetenv calls leave the test process
        // untouched.
        prepare();
        if (chdir(workingDirectory.c_str()) == 0) {
            execv(program.c_str(), argv.data());
        }
        // _exit skips the atexit handlers and the stdio flushing inherited from the test process;
        // the caller sees 127 as the status.
        _exit(127);
    }
    return child;
}

// A child ended by a signal gives -1, which is how the crash cases show up.
int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int WaitFor(pid_t child) {
    int status = 0;
    // A failed fork arrives here as a child of -1.
    if (child < 0 || waitpid(child, &status, 0) < 0) {
        return -1;
    }
    return ExitStatus(status);
}

// Reads until end of file; a read error ends the loop the same way.
std::string ReadAll(int descriptor) {
    std::string text;
    char block[4096];
    for (ssize_t got = read(descriptor, block, sizeof block); got > 0;
         got = read(descriptor, block, sizeof block)) {
        text.append(block, static_cast<std::size_t>(got));
    }
    return text;
}

std::string ReadFromStart(std::FILE* file) {
    // The child wrote through a duplicate that shares this file's offset, so the offset sits at
    // the end until it is rewound.
    std::rewind(file);
    return ReadAll(fileno(file));
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory) {
    return WaitFor(Start(program, arguments, workingDirectory, [] {}));
}

int StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingDirectory) {
    return Start(program, arguments, workingDirectory, [] {});
}

// Polls every 20 ms with WNOHANG. Past the deadline the child is killed and reaped, so no zombie
// remains, and -1 is returned.
int WaitForProgram(int id, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(id, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(id, SIGKILL);
            waitpid(id, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A waitpid error, such as an id that is not a child, gives -1.
    return ended < 0 ? -1 : ExitStatus(status);
}

ProgramOutput RunProgramCaught(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& workingDirectory, const std::vector<std::string>& unset) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ProgramOutput output;
    // Runs in the child, which holds its own copies of the out and err pointers.
    output.status = WaitFor(Start(program, arguments, workingDirectory, [&] {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        for (const std::string& name : unset) {
            unsetenv(name.c_str());
        }
    }));
    // Read only after the child has ended, so both files are complete.
    output.out = ReadFromStart(out);
    output.err = ReadFromStart(err);
    std::fclose(out);
    std::fclose(err);
    return output;
}

ProgramOutput RunProgramAtTerminal(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& workingDirectory) {
    int terminal = -1;
    const pid_t child = Start(
        program, arguments, workingDirectory, [] {},
        [&] { return forkpty(&terminal, nullptr, nullptr, nullptr); });
    ProgramOutput output;
    if (child > 0) {
        // Read while the program runs, so it never waits on a full terminal; the read ends when the
        // last program holding the terminal has ended.
        output.out = ReadAll(terminal);
        close(terminal);
    }
    // With a child of -1, WaitFor returns -1 without waiting.
    output.status = WaitFor(child);
    // Removes every '\r', including any the program printed itself.
    output.out.erase(std::remove(output.out.begin(), output.out.end(), '\r'), output.out.end());
    return output;
}

}  // namespace vld::test
