#pragma once

#include <string>

#include "base/DateTime.h"
#include "demosim/CaseInputFiles.h"
#include "demosim/DemoStructures.h"

namespace vld::demosim {

// The input log of a run ("inputlog.txt"): a section per meteo or water-quality input of the case
// (named by its alias; the 1D water-quality boundaries by their file name) whose file exists, with
// the file, its stations or items, its first and last time, and the mean and total of its values; the
// same for the tables of the real-time control the case holds: the set-point tables of control.def
// ("CONTROL.#", interval and PID controllers), the trigger tables ("TRIGGER.#") and the RTC tables
// ("DECISPAR.#", "RESERVOI.#"), whose values are the last number of each row. Then a section per weir
// ("Weir " + id) with its controller and its crest at the first noon of the run.
std::string InputLogText(const CaseInputFiles& files, const std::string& boundariesFileName,
                         const std::vector<DemoStructure>& structures, Timestamp start);

}  // namespace vld::demosim
