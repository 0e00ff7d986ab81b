/*
 * Writes a series of ASCII depth grids for a fixed small floodplain, driven by the level of one
 * calculation point. MapInterval turns the settings into seconds between maps. The loop walks the
 * result times at that interval, picking the latest level not after each map time, and Grid turns
 * that level into depths over a fixed sloping ground.
 */
#include "demosim/FloodplainMaps.h"

#include <algorithm>
#include <cstdio>

#include "platform/FileSystem.h"
#include "services/IniAccess.h"

namespace vld::demosim {

namespace {

constexpr int kColumns = 6;
constexpr int kRows = 4;
constexpr const char* kRiverNode = "N2";

// Seconds between two maps; 0 when no interval is configured.
long MapInterval(const std::string& settingsFile) {
    auto timesteps = [&](const char* key) {
        return IniAccess::ReadIniInteger("Timesteps", key, 0, settingsFile);
    };
    // A 1-hour step gives 3600 s, and MAPOutputTimesteps 2 then gives 7200. A product of 0 or
    // below yields 0, which turns the maps off.
    const long step = 86400 * timesteps("VeldoDays") + 3600 * timesteps("VeldoHours") +
                      60 * timesteps("VeldoMinutes") + timesteps("VeldoSeconds");
    return std::max(0L,
                    step * IniAccess::ReadIniInteger("Overland Flow", "MAPOutputTimesteps", 0, settingsFile));
}

// The grid of depths for a river level: rows from the far side of the floodplain to the river.
std::string Grid(float level) {
    std::string text = "ncols " + std::to_string(kColumns) + "\r\nnrows " + std::to_string(kRows) +
                       "\r\nxllcorner 4000\r\nyllcorner 100\r\ncellsize 50\r\nNODATA_value -9999\r\n";
    char cell[32];
    // Rows run from 3 down to 0, so the first grid line is the far side. Ground rises from 0.5 at
    // row 0, column 0 to 2.6 at row 3, column 5. A level of 1.0 gives 0.500 and 0.260 in the river
    // row's first two cells.
    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            const double ground = 0.5 + 0.3 * row + 0.24 * column;
            std::snprintf(cell, sizeof cell, column == 0 ? "%.3f" : " %.3f", std::max(0.0, level - ground));
            text += cell;
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::string WriteFloodplainMaps(const std::string& settingsFile, const ResultData& points) {
    const auto node = std::find(points.locations.begin(), points.locations.end(), kRiverNode);
    const long interval = MapInterval(settingsFile);
    if (IniAccess::ReadIniInteger("Overland Flow", "AsciiOutput", 0, settingsFile) == 0 || interval == 0 ||
        node == points.locations.end() || points.times.empty()) {
        return "";
    }
    const int location = static_cast<int>(node - points.locations.begin()) + 1;
    int step = 1;
    int number = 1;
    char name[32];
    for (Timestamp t = points.times.front(); t <= points.times.back(); t += interval, ++number) {
        // step ends as the 0-based index of the first time after t, which as a 1-based step is the
        // latest time not after t. For example, times 0, 3600 and 7200 with t = 3600 give step 2.
        while (step < static_cast<int>(points.times.size()) &&
               points.times[static_cast<std::size_t>(step)] <= t) {
            ++step;
        }
        std::snprintf(name, sizeof name, "depth%04d.asc", number);
        std::string error;
        if (!platform::WriteFileAtomically(name, Grid(points.values.at(location, 1, step)), error)) {
            return std::string("Could not write ") + name + ": " + error;
        }
    }
    return "";
}

}  // namespace vld::demosim
