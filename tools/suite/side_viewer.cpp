// The suite's side-view program, as a stand-in: started as "side_viewer '<ini>' '/IDS:<path file>'
// '/UserFile:<result file>' /UserFileParIdx:-1 /showmax '/WorkDir:<folder>'", it logs its call
// (viewers/ViewerLog.h), rejoins its arguments (the quotes are single, so the command line splits a
// path with blanks), and logs a text side view: for every point of the path file, in its order, the
// highest level of each parameter (one per job) over all times. A path file holds a location id per
// line; blank lines and lines starting with ";" are left out.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/FileSystem.h"
#include "results/ResultFileObject.h"
#include "viewers/ViewerLog.h"

namespace {

std::vector<std::string> PathPoints(const std::string& text) {
    std::vector<std::string> points;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        if (!line.empty() && line.front() != ';') {
            points.push_back(line);
        }
    }
    return points;
}

std::string HighestLevel(const vld::ResultData& data, int location, int parameter) {
    float highest = vld::kMissingValue;
    for (int time = 1; time <= data.values.Times(); ++time) {
        const float value = data.values.at(location, parameter, time);
        if (value != vld::kMissingValue && (highest == vld::kMissingValue || value > highest)) {
            highest = value;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(highest));
    return text;
}

void LogSideView(const vld::suite::ViewerLog& log, const std::vector<std::string>& points,
                 const vld::ResultData& data) {
    std::string header = "  point";
    for (const std::string& parameter : data.parameters) {
        header += " | " + parameter;
    }
    log.Line(header);
    for (const std::string& point : points) {
        const auto found = std::find(data.locations.begin(), data.locations.end(), point);
        std::string line = "  " + point;
        for (int parameter = 1; parameter <= static_cast<int>(data.parameters.size()); ++parameter) {
            line += " | " + (found == data.locations.end()
                                 ? std::string("-")
                                 : HighestLevel(data, static_cast<int>(found - data.locations.begin()) + 1,
                                                parameter));
        }
        log.Line(line);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const vld::suite::ViewerLog log("side_viewer", arguments);
    const std::string rejoined = vld::suite::RejoinedArguments(arguments);
    const std::string pathFile = vld::suite::QuotedSwitchValue(rejoined, "/IDS:");
    const std::string userFile = vld::suite::QuotedSwitchValue(rejoined, "/UserFile:");
    const std::optional<std::string> path =
        vld::platform::ReadWholeFile(vld::platform::ResolveCase(pathFile));
    vld::ResultFileObject results;
    vld::ResultData data;
    if (!path || results.Open(userFile, userFile) != 0 || results.GetAllData(userFile, data) != 0) {
        log.Line("cannot read the path " + pathFile + " or the results " + userFile);
        return 1;
    }
    log.Line("side view of " + pathFile + " from " + userFile);
    LogSideView(log, PathPoints(*path), data);
    return 0;
}
