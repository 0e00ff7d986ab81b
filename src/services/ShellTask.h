#pragma once

#include <string>

namespace vld {

// Return codes the runner gives besides the programs' own.
namespace ReturnCodes {
constexpr int NotReported = 72;  // no return-code file named, or the program could not start
constexpr int FileNotOpened = 1;
constexpr int FileUnreadable = 9999;
}  // namespace ReturnCodes

// One program run: filled by the caller, completed by RunShellTasks.
struct ShellTask {
    std::string CommandLine;     // program and arguments; an empty one is skipped
    int ShowMode = 1;            // 0 hidden, 1 normal, 6 minimised
    std::string ReturnCodeFile;  // where the program leaves its return code; may be empty
    int Started = 0;             // non-zero when the process was created
    // 0 is success. Starts as "not reported", so a task that never ran never looks successful.
    int ReturnCode = ReturnCodes::NotReported;
    std::string ReturnMessage;  // the text after the code in the return-code file
    bool TimedOut = false;      // ended by the runner because it ran past its time-out
};

}  // namespace vld
