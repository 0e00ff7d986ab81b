/*
 * Turns the program's arguments into CommandLineOptions and, in reverse, joins them into one text.
 * Help and version are looked for in every argument before anything else, so they work even when
 * the ini argument is empty. The other options are read only after the ini file, in a single pass.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "base/TextCase.h"

namespace vld {

namespace {

// A whole number written with digits only; -1 for anything else.
int WholeNumber(const std::string& text) {
    int value = 0;
    // from_chars rejects empty text, leading blanks and "+". The whole text must be consumed, so
    // "12a" gives -1. "-3" parses but is refused by the value check, and a value beyond int range
    // reports an error, giving -1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : -1;
}

}  // namespace

int ParseJobs(const std::string& text) {
    return WholeNumber(text);
}

std::string JobsUsageError(const std::string& text) {
    return "--jobs takes a whole number of jobs at once, 0 for one per processor, not \"" + text + "\"";
}

CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineOptions options;
    for (const std::string& argument : arguments) {
        // The scan runs before the early return below, so "--help" alone still works.
        options.Help = options.Help || argument == "--help" || argument == "-h" || argument == "/?";
        options.Version = options.Version || argument == "--version";
    }
    if (arguments.empty() || arguments.front().empty()) {
        return options;
    }
    options.ProgramIniFile = arguments.front();
    const auto valueAfter = [&](std::size_t& i) {
        // The pre-increment moves i onto the value, so the loop's own ++i steps past it. At the
        // end of the list it yields "", and i equal to size ends the loop.
        return ++i < arguments.size() ? arguments[i] : std::string();
    };
    for (std::size_t i = 1; i < arguments.size() && !arguments[i].empty(); ++i) {
        // Only the option name is lowercased, so "/BATCH" matches; values keep their case.
        const std::string option = ToLowerAscii(arguments[i]);
        if (option == "/batch") {
            options.BatchMode = true;
            options.BatchFile = valueAfter(i);
        } else if (option == "/nodebugmessages" || option == "/nodebug") {
            options.NoDebugOption = true;
        } else if (option == "/post" || option == "/onlypost") {
            options.PostMode = true;
        } else if (option == "/rtcruntimeconfigfile") {
            options.RtcRuntimeConfigFile = valueAfter(i);
        } else if (option == "--resume") {
            options.Resume = true;
        } else if (option == "--job-timeout") {
            const std::string value = valueAfter(i);
            // For example "30" gives 30, while "0" and "abc" both end at 0 and set the error.
            options.JobTimeoutSeconds = std::max(WholeNumber(value), 0);
            if (options.JobTimeoutSeconds == 0) {
                options.UsageError =
                    "--job-timeout takes a whole number of seconds above 0, not \"" + value + "\"";
            }
        } else if (option == "--jobs") {
            const std::string value = valueAfter(i);
            // 0 is a valid value here, one job per processor; only -1 from WholeNumber is an
            // error.
            options.Jobs = WholeNumber(value);
            if (options.Jobs < 0) {
                // Each faulty option overwrites UsageError, so only the last one is kept, and a
                // later valid option does not clear it.
                options.UsageError = JobsUsageError(value);
            }
        } else if (option == "--worker-channel") {
            const std::string value = valueAfter(i);
            options.WorkerChannel = WholeNumber(value);
            if (options.WorkerChannel < 0) {
                options.UsageError =
                    "--worker-channel takes the number of an inherited channel, not \"" + value + "\"";
            }
        } else if (option == "--worker-folder") {
            options.WorkerFolder = valueAfter(i);
        }
    }
    return options;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) {
            line += ' ';
        }
        // For example the argument a"b c is written as "a\"b c" with quotes around it, and an
        // empty argument becomes "".
        const bool quote = argument.empty() || argument.find_first_of(" \t\"") != std::string::npos;
        if (!quote) {
            line += argument;
            continue;
        }
        line += '"';
        for (const char c : argument) {
            line += c == '"' ? std::string("\\\"") : std::string(1, c);
        }
        line += '"';
    }
    return line;
}

}  // namespace vld
