#pragma once

#include <string>

#include "results/ResultData.h"

namespace vld::demosim {

// The model's end state as a restart pair in the current directory, written when [Restart] RestartFile
// of the settings file is on. Both files are text with CR LF line ends:
//   endstate.rdf  the definition: "VLDDEMO RESTART 1", then "TIME yyyy/mm/dd;hh:nn:ss" (the state's
//                 time), "POINTS n" and the n calculation point ids, one a line
//   endstate.rda  the data: the water level (m) of each point at that time, one a line in the order of
//                 the definition, in the short number form of model files
// A model that starts from it takes each point's level as its initial level. The empty text, or what
// went wrong.
std::string WriteEndState(const std::string& settingsFile, const ResultData& points);

}  // namespace vld::demosim
