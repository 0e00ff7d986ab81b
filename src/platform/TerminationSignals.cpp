#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace vld::platform {

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t signalReceived = 0;
// The self-pipe: the handler writes a byte, a poll on the read end wakes.
int wakeRead = -1;
int wakeWrite = -1;

// Only async-signal-safe work here: note the signal, write one byte.
extern "C" void NoteTerminationSignal(int signal) {
    const int savedErrno = errno;
    if (signalReceived == 0) {
        signalReceived = signal;
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
    errno = savedErrno;
}

}  // namespace

void CatchTerminationSignals() {
    if (wakeRead >= 0) {
        return;
    }
    int ends[2];
    // Close-on-exec: the programs the run starts never hold the pipe. Non-blocking: a full pipe never
    // blocks the handler, and one byte is enough to wake a poll.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
    for (const int signal : kTerminationSignals) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = NoteTerminationSignal;
        sigemptyset(&action.sa_mask);
        // File operations under way go on rather than fail; waits that must end poll the handle.
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

int TerminationSignal() {
    return signalReceived;
}

int TerminationHandle() {
    return wakeRead;
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace vld::platform
