#pragma once

#include <string>

#include "results/ResultData.h"

namespace vld::demosim {

// ASCII grid maps of the water depth on a small floodplain beside the junction N2 (6 x 4 cells of 50 m,
// the ground rising from 0.5 m by the river to 2.6 m at the far corner), written into the current
// directory when [Overland Flow] AsciiOutput of the settings file is on. A map is made every
// MAPOutputTimesteps x the simulation step of [Timesteps] (VeldoDays, VeldoHours, VeldoMinutes,
// VeldoSeconds) from the first time of the results to the last, from N2's level at the latest result
// time not after it; they are numbered from 1 in four digits: "depth0001.asc", "depth0002.asc", ...
// The empty text, or what went wrong.
std::string WriteFloodplainMaps(const std::string& settingsFile, const ResultData& points);

}  // namespace vld::demosim
