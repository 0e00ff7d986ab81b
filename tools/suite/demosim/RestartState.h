#pragma once

#include <map>
#include <string>

#include "demosim/CaseInputFiles.h"

namespace vld::demosim {

// The states a run starts from, in the format the model writes its end state in (EndStateFiles.h): a
// definition listing ids and a data file with one value a line in their order.
//   flow    when [InitialConditions] FromRestart of the settings file is on: the pair the aliases
//           "RESB_IN.#" (definition) and "RESA_IN.#" (data) name; the levels (m) by point id
//   rainfall-runoff  when [Options] RestartIn of "kesto_3b.ini" is on: the file "RSRR_IN.#" names, one
//           file holding the definition lines followed by the data lines; the storages (mm) by area id
// A restart the settings ask for whose file is missing or unreadable throws Failure (a model input
// error). Ids a restart does not list keep the model's own start.
struct RestartStart {
    std::map<std::string, double> levels;
    std::map<std::string, double> storages;
    std::string flowSource;      // the definition file used; empty when none
    std::string rainfallSource;  // the rainfall-runoff restart used; empty when none
};
RestartStart ReadRestartStart(const CaseInputFiles& files, const std::string& settingsFile);

}  // namespace vld::demosim
