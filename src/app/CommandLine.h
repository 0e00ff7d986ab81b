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

// The arguments as one text, each holding a blank or a quote written in double quotes.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

}  // namespace vld
