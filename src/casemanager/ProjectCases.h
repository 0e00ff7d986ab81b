#pragma once

#include <string>
#include <vector>

#include "batch/cCase.h"

namespace vld {

class clsFileNames;

// Appends the cases of the project's case list whose status file does not mark a new network, one per
// case directory, in list order. Leaves cases unchanged when the project has no case list.
void LoadProjectCases(const clsFileNames& names, const std::string& projectDir, std::vector<cCase>& cases);

}  // namespace vld
