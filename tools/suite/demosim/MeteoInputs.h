#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "demosim/TimeTable.h"

namespace vld::demosim {

// What a meteo or water-quality input file holds, as far as the demo looks at it: the names of its
// stations, functions or items, and its values in time (the mean over the stations, or the first value
// of a row). Files that cannot be read hold nothing.
struct InputSeries {
    std::vector<std::string> names;
    std::vector<std::pair<Timestamp, double>> samples;
};

// An evaporation file: "*" comments (the "* Station name(s):" line names the stations), then per day
// year, month, day and a value per station in millimetres per day.
InputSeries ReadEvaporation(const std::string& file);

// A wind file: the global wind ("global") and WSTA stations, with their wind velocity rows.
InputSeries ReadWind(const std::string& file);

// A water-quality file of FUNCTIONS blocks (the water-quality wind and meteo files) or ITEM blocks
// (boundaries): every function, or every item and substance, and the first value of each row.
InputSeries ReadWaterQualityFunctions(const std::string& file);

// The concentration tables of the absolute-time items of a boundaries file: per item id, per
// substance. An item split over several blocks is joined.
using WaterQualityBoundaries = std::map<std::string, std::map<std::string, TimeTable>>;
WaterQualityBoundaries ReadWaterQualityBoundaries(const std::string& file);

}  // namespace vld::demosim
