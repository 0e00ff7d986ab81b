/*
 * Reads the states a run starts from. ReadRestartStart checks two switches, [InitialConditions]
 * FromRestart of the settings file and [Options] RestartIn of kesto_3b.ini. For each switch that
 * is on, it reads the named files with LinesOf and pairs ids with values through Pair. A missing
 * file throws Failure 53, and a missing or short POINTS section throws Failure 62.
 */
#include "demosim/RestartState.h"

#include <algorithm>
#include <vector>

#include "base/Failure.h"
#include "base/NumberText.h"
#include "base/TextLines.h"
#include "platform/FileSystem.h"
#include "services/IniAccess.h"
#include "services/ProgramSettings.h"

namespace vld::demosim {

namespace {

std::vector<std::string> LinesOf(const std::string& file, const std::string& what) {
    // An empty name, meaning the alias is absent from the case, is reported as such rather than as
    // a file.
    const std::optional<std::string> text = file.empty() ? std::nullopt : platform::ReadWholeFile(file);
    if (!text) {
        throw Failure(53, what + " restart file missing: " + (file.empty() ? "(no file in the case)" : file));
    }
    std::vector<std::string> lines;
    TextLines reader(*text);
    for (std::string_view line; reader.Next(line);) {
        lines.emplace_back(line);
    }
    return lines;
}

// The n of a "POINTS n" line; 0 for a text that is no count.
std::size_t Count(const std::string& pointsLine) {
    // Callers pass only lines starting with "POINTS ", so substr(7) is in range. A negative count
    // becomes 0.
    return static_cast<std::size_t>(std::max(0.0, ParseDouble(pointsLine.substr(7), ".")));
}

// Ids from the definition lines (after "POINTS n"), values from the data lines in their order.
std::map<std::string, double> Pair(const std::vector<std::string>& definition,
                                   const std::vector<std::string>& data, std::size_t dataFrom,
                                   const std::string& what) {
    // The ids are the count lines after the first POINTS line, and the values are read from data
    // starting at dataFrom. Example: "POINTS 2", "P1", "P2" with data "1.5", "2.0" gives P1=1.5
    // and P2=2.0. A repeated id keeps its last value.
    std::size_t first = 0;
    while (first < definition.size() && definition[first].rfind("POINTS ", 0) != 0) {
        ++first;
    }
    if (first == definition.size()) {
        throw Failure(62, what + " restart without POINTS line");
    }
    const std::size_t count = Count(definition[first]);
    std::map<std::string, double> values;
    for (std::size_t i = 0; i < count; ++i) {
        if (first + 1 + i >= definition.size() || dataFrom + i >= data.size()) {
            throw Failure(62, what + " restart shorter than its POINTS line");
        }
        values[definition[first + 1 + i]] = ParseDouble(data[dataFrom + i], ".");
    }
    return values;
}

}  // namespace

RestartStart ReadRestartStart(const CaseInputFiles& files, const std::string& settingsFile) {
    RestartStart start;
    if (IniBoolean(IniAccess::ReadIniValue("InitialConditions", "FromRestart", "0", settingsFile))) {
        start.flowSource = files.FileOfAlias("RESB_IN.#");
        // The definition is read before the data, so a missing definition is the failure that gets
        // reported.
        const std::vector<std::string> definition = LinesOf(start.flowSource, "Flow");
        start.levels = Pair(definition, LinesOf(files.FileOfAlias("RESA_IN.#"), "Flow"), 0, "Flow");
    }
    if (IniBoolean(IniAccess::ReadIniValue("Options", "RestartIn", "0", files.FileNamed("kesto_3b.ini")))) {
        start.rainfallSource = files.FileOfAlias("RSRR_IN.#");
        const std::vector<std::string> lines = LinesOf(start.rainfallSource, "Rainfall-runoff");
        // In the single rainfall-runoff file, the data start after the POINTS line and its ids: a
        // POINTS line at index 3 with count 2 puts the data at index 6. With no POINTS line, Pair
        // throws 62.
        std::size_t pointsLine = 0;
        while (pointsLine < lines.size() && lines[pointsLine].rfind("POINTS ", 0) != 0) {
            ++pointsLine;
        }
        const std::size_t count = pointsLine < lines.size() ? Count(lines[pointsLine]) : 0;
        start.storages = Pair(lines, lines, pointsLine + 1 + count, "Rainfall-runoff");
    }
    return start;
}

}  // namespace vld::demosim
