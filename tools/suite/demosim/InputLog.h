#pragma once

#include <string>

#include "demosim/CaseInputFiles.h"

namespace vld::demosim {

// The input log of a run ("inputlog.txt"): a section per meteo or water-quality input of the case
// (named by its alias; the 1D water-quality boundaries by their file name) whose file exists, with
// the file, its stations or items, its first and last time, and the mean and total of its values.
std::string InputLogText(const CaseInputFiles& files, const std::string& boundariesFileName);

}  // namespace vld::demosim
