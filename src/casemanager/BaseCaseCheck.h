#pragma once

#include <string>

namespace vld {

struct CaseManagerAccess;
struct cCase;

// Confirms that the project and the base case exist, making their directories absolute against
// maindir. A case that moved inside the project is found again by its name and replaces baseCase.
// Always true when the program runs without the case manager.
bool CheckProjectAndCase(const CaseManagerAccess& access, const std::string& maindir, cCase& baseCase);

}  // namespace vld
