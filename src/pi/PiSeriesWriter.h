#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pi/PiError.h"
#include "results/ResultData.h"

namespace vld {

struct Reporter;

// The text that names one location and parameter combination in export lists and units maps.
std::string PiExportKey(const std::string& locationId, const std::string& parameterId);

// Which combinations of a block a PI file gets, and their units.
struct PiExportSelection {
    // Only combinations listed here are written. None: every combination, location by location, and
    // the writer hands the list it built back here.
    std::optional<std::vector<std::string>> ExportList;
    // Units by export key; when absent and UnitsText is not empty, the first entries of the export
    // list (one per location) get UnitsText.
    std::optional<std::map<std::string, std::string>> UnitsMap;
    std::string UnitsText;
};

// The root attributes of the PI files written: in [FLOXPIXMLHEADER] of the program ini, ATTRIB1,
// ATTRIB2, ... name them until one is empty; each named key gives the value, and an empty value leaves
// the attribute out. Without an xmlns among them, the namespace of ReadPiNamespace comes first.
using PiRootAttributes = std::vector<std::pair<std::string, std::string>>;
PiRootAttributes ReadPiRootAttributes(const std::string& programIniFile);

// The step in seconds when every time follows the previous one by the same positive step; 0 otherwise,
// also for a single time: the times are then "nonequidistant".
Timestamp EquidistantStep(const std::vector<Timestamp>& times);

// Writes the block as a PI XML time-series file: one series per selected location and parameter, of
// type "accumulative" (seriesType 0), "instantaneous" (1) or without type (any other), with the root
// attributes given. With useCompanion the values go into the
// companion ".bin" file instead of events; times that are not equidistant (or a single time) turn it
// off. The missing value is -999.99, and NaN or infinite values are written as it. The files are replaced
// only when written whole, and a companion left from before is removed when none is written. False with error
// set when nothing could be written (no times at all, a file that cannot be written).
bool WritePIXmlFile(Reporter& messages, const std::string& outputPath, const PiRootAttributes& rootAttributes,
                    const ResultData& data, int seriesType, bool& useCompanion, PiExportSelection& selection,
                    PiError& error);

}  // namespace vld
