/*
 * Appends lines to the file named by VLDBATCH_VIEWER_LOG, or writes nothing when that variable is
 * empty. The constructor writes the start, directory and argument lines, and the destructor writes
 * the end line. The two free functions pull a single-quoted switch value out of arguments that the
 * command line split.
 */
#include "viewers/ViewerLog.h"

#include <fstream>

#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"

namespace vld::suite {

ViewerLog::ViewerLog(std::string program, const std::vector<std::string>& arguments)
    : program_(std::move(program)), file_(platform::EnvironmentVariable("VLDBATCH_VIEWER_LOG")) {
    std::string line;
    for (const std::string& argument : arguments) {
        // Only empty arguments or those holding a blank are quoted, and embedded quotes are not
        // escaped.
        const bool quote = argument.empty() || argument.find(' ') != std::string::npos;
        line += (line.empty() ? "" : " ") + (quote ? "\"" + argument + "\"" : argument);
    }
    Line(program_ + " start");
    Line("directory: " + platform::CurrentDirectory());
    Line("arguments: " + line);
}

ViewerLog::~ViewerLog() {
    Line(program_ + " end");
}

void ViewerLog::Line(const std::string& text) const {
    if (!file_.empty()) {
        // The file is reopened for each line, so each line is flushed when the temporary stream
        // closes.
        std::ofstream(file_, std::ios::binary | std::ios::app) << text << "\r\n";
    }
}

std::string RejoinedArguments(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) {
        joined += (joined.empty() ? "" : " ") + argument;
    }
    return joined;
}

std::string QuotedSwitchValue(const std::string& rejoined, const std::string& name) {
    const std::size_t start = rejoined.find("'" + name);
    if (start == std::string::npos) {
        return "";
    }
    // For "a '/IDS:C:\My paths\x.ids' b" with name "/IDS:", this yields "C:\My paths\x.ids". It
    // yields the rest of the text when the closing quote is missing.
    const std::size_t from = start + 1 + name.size();
    const std::size_t end = rejoined.find('\'', from);
    return rejoined.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace vld::suite
