#pragma once

#include <string>
#include <vector>

namespace vld {

struct CommandLineOptions {
    std::string ProgramIniFile;  // argument 1, whatever it holds
    bool BatchMode = false;
    std::string BatchFile;
    bool PostMode = false;
    bool NoDebugOption = false;
    std::string RtcRuntimeConfigFile;
    int JobTimeoutSeconds = 0;  // "--job-timeout SECONDS"; 0 when not given
    bool Resume = false;        // "--resume"
    int Jobs = -1;              // "--jobs N": jobs at once, 0 for one per processor; -1 when not given
    // A worker of a run with several jobs at once: the program started by that run, which sends it jobs
    // over the channel it inherited ("--worker-channel NUMBER"), to run in its folder, which holds its
    // copy of the project ("--worker-folder FOLDER"); -1 when not a worker.
    int WorkerChannel = -1;
    std::string WorkerFolder;
    // Why the command line cannot be used (an option's value out of its range); empty when it can.
    std::string UsageError;
    // "--help", "-h" or "/?", or "--version", in any place: the program only prints the usage text or
    // its version.
    bool Help = false;
    bool Version = false;
};

// Scans the arguments after the program name: the ini file first, then the options in any letter case.
// An empty argument ends the scan; an option taking a value consumes the next argument even when it is
// missing; an argument matching no option is ignored. A value an option cannot take sets UsageError.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments);

// The number of jobs at once as "--jobs" and the ini's Jobs key take it: 0 or more; -1 when the text is
// no such number. The error text for such a text.
int ParseJobs(const std::string& text);
std::string JobsUsageError(const std::string& text);

// The arguments as one text, each holding a blank or a quote written in double quotes.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

}  // namespace vld
