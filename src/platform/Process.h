#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Starting programs and waiting for them. Programs are started directly, never through a shell, so
// nothing in a command line is interpreted beyond the splitting into arguments. Each program leads a
// process group of its own, so it can be ended with everything it started, and it is killed when this
// program dies, however it dies, so no simulator goes on writing into a work directory that a next run
// uses.
namespace vld::platform {

// Splits a command line into the program and its arguments with the quoting rules of the suite's home
// platform: blanks and tabs separate; double quotes group and are removed; inside quotes "" is a quote;
// 2n backslashes before a quote give n backslashes, 2n+1 give n and a literal quote; other backslashes
// are literal. The program name ends at the next blank or, when quoted, at the next quote. A program path
// with blanks may also stand unquoted, as on that platform: when the first word is not a program file,
// the text up to each later blank (up to the end last) is tried, and the first that is one is the program.
using IsProgramFile = std::function<bool(const std::string& path)>;
std::vector<std::string> SplitCommandLine(const std::string& commandLine,
                                          const IsProgramFile& isProgramFile = {});

// A started program.
struct Process {
    int id = -1;      // the process id
    int handle = -1;  // a descriptor that becomes readable when the process ends; -1 when unavailable
};

// Starts programs and waits for them; tests substitute one that refuses to start or pretends to run.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;

    // Starts the command line in the current directory with this program's environment and inherited
    // handles (show modes have no effect here). False, with error set, when it cannot be started.
    // The parent-death signal is tied to the calling thread: start programs from the main thread.
    virtual bool Start(const std::string& commandLine, int showMode, Process& process, std::string& error);

    // Waits until every process has ended or the time-out has passed, returning as soon as the last one
    // ends, or as soon as a termination signal came (TerminationSignals.h). Ended processes are reaped
    // and removed; true when none is left. Throws std::system_error when waiting itself fails.
    virtual bool WaitForAll(std::vector<Process>& processes, std::chrono::milliseconds timeout);

    // Waits until at least one of the processes has ended or the time-out has passed, returning as
    // soon as one ends, or as soon as a termination signal came. Ended processes are reaped and removed;
    // true when one was. Throws std::system_error when waiting itself fails.
    virtual bool WaitForAny(std::vector<Process>& processes, std::chrono::milliseconds timeout);

    // The termination signal that asks this program to end (TerminationSignal); 0 while none came.
    virtual int TerminationSignal() const;

    // Ends the processes and what they started in their process groups: SIGTERM first, SIGKILL for
    // whatever is left after a grace period. Reaps them and empties the list.
    virtual void EndAll(std::vector<Process>& processes);
};

ProcessLauncher& SystemProcessLauncher();

}  // namespace vld::platform
