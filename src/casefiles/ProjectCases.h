#pragma once

#include <string>
#include <vector>

#include "casefiles/cCase.h"

namespace vld {

struct AppContext;

// Appends the cases of the project's case list whose status file does not mark a new network, one per
// case directory, in list order. Leaves cases unchanged when the project has no case list.
void LoadProjectCases(AppContext& ctx, const std::string& projectDir, std::vector<cCase>& cases);

}  // namespace vld
