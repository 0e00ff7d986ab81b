#pragma once

#include <string>

// SIGTERM, SIGINT and SIGHUP as requests to end in order: a scheduler or a person stopping a run gets the
// running program ended, the project unlocked and a closed diagnostics file instead of a run cut off.
namespace vld::platform {

// From here on a termination signal only notes itself and wakes whoever waits on TerminationHandle; the
// program goes on and decides where to stop. A signal ignored at start (a run under nohup) stays ignored.
void CatchTerminationSignals();

// The first termination signal that came; 0 while none did.
int TerminationSignal();

// A descriptor that becomes readable once a termination signal came, for waits that must end then;
// -1 before CatchTerminationSignals.
int TerminationHandle();

// "SIGTERM", "SIGINT", "SIGHUP"; other signals as "signal " and their number.
std::string SignalName(int signal);

}  // namespace vld::platform
