#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vld::test {

// Runs a program with arguments in a working directory and waits for it; returns its exit status,
// or -1 when it could not be started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingDirectory);

// Starts a program as RunProgram does, without waiting for it; its process id, or -1.
int StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingDirectory);

// Waits for a program that StartProgram started; its exit status as RunProgram gives it. One that has
// not ended within the deadline is killed and gives -1.
int WaitForProgram(int id, std::chrono::seconds deadline);

// What a program printed, and its exit status as RunProgram gives it.
struct ProgramOutput {
    int status = -1;
    std::string out;  // standard output; for a run at a terminal, all the terminal showed
    std::string err;  // standard error
};

// Runs a program as RunProgram does, with its standard output and error caught, and without the
// environment variables named in unset.
ProgramOutput RunProgramCaught(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& workingDirectory,
                               const std::vector<std::string>& unset = {});

// Runs a program as a person at a shell does: a terminal is its standard input, output and error. The
// terminal's line ends "\r\n" are given as "\n".
ProgramOutput RunProgramAtTerminal(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& workingDirectory);

}  // namespace vld::test
