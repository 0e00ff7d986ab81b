#pragma once

#include <string>

namespace vld {

// One case of a project: the base case of the loaded batch, or an entry of a project's case list.
struct cCase {
    std::string ProjectName;
    std::string ProjectDir;  // full path
    std::string CaseName;
    std::string CaseDir;  // full path
    bool operator==(const cCase&) const = default;
};

}  // namespace vld
