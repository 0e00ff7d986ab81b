// The suite's map viewer, as a stand-in: started as "map_viewer <map-tool ini> <connection file>
// /nosplash" in the case manager's work folder, it logs its call (viewers/ViewerLog.h), then the
// connection file's lines and every file of the data list that the connection file names, with whether
// the file exists. A data list line "name=path" names one file.
#include <sstream>

#include "platform/FileSystem.h"
#include "viewers/ViewerLog.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string Unquoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2)
                                                                         : text;
}

void ListDataList(const vld::suite::ViewerLog& log, const std::string& dataList) {
    const std::optional<std::string> text =
        vld::platform::ReadWholeFile(vld::platform::ResolveCase(dataList));
    if (!text) {
        log.Line("data list missing: " + dataList);
        return;
    }
    log.Line("data list: " + dataList);
    for (const std::string& line : Lines(*text)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            const std::string file = line.substr(equals + 1);
            const bool exists = vld::platform::IsRegularFile(vld::platform::ResolveCase(file));
            log.Line("  " + line.substr(0, equals) + ": " + file + (exists ? " (exists)" : " (missing)"));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const vld::suite::ViewerLog log("map_viewer", arguments);
    const std::optional<std::string> connection =
        arguments.size() >= 2 ? vld::platform::ReadWholeFile(arguments[1]) : std::nullopt;
    if (!connection) {
        log.Line("no connection file");
        return 1;
    }
    const std::vector<std::string> lines = Lines(*connection);
    for (const std::string& line : lines) {
        log.Line("connection: " + line);
    }
    if (lines.size() >= 4) {
        ListDataList(log, Unquoted(lines.back()));
    }
    return 0;
}
