#pragma once

#include <chrono>
#include <vector>

#include "platform/Process.h"
#include "services/ShellTask.h"

namespace vld {

struct Reporter;
class RunObserver;

// Starts every task with a command line, all at once, and waits until all have ended, letting the
// window process its pending events between waits; then reads the return-code files. Return-code files
// left by an earlier run are deleted before the start; when one cannot be, nothing starts and the tasks
// keep the code 72, after a report. A program that cannot start is reported and the runner returns at
// once. When this program is asked to end by a termination signal, it starts nothing more and ends the
// programs still running, with their process groups; their tasks keep code 72.
// With a time-out above zero, programs still running that long after the starts are ended with their
// process groups; then every started task is marked timed out and keeps code 72.
// shellBusy is true from the first start until the runner returns.
void RunShellTasks(Reporter& messages, RunObserver& observer, bool& shellBusy, std::vector<ShellTask>& tasks,
                   platform::ProcessLauncher& launcher = platform::SystemProcessLauncher(),
                   std::chrono::seconds timeout = std::chrono::seconds::zero());

// Reads the return-code file of every task that has a command line and a return-code file: the leading
// number of its first token is the code (to the nearest integer), the rest of the text the message.
// A file that cannot be opened gives 1; one that cannot be read gives 9999, and so does one whose first
// token holds no number within the integers (empty, text only, "NaN", "1e999"), with a message saying so.
// Returns the sum of the codes read.
int ReadReturnCodes(std::vector<ShellTask>& tasks);

}  // namespace vld
