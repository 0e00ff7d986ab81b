#pragma once

#include <string>
#include <vector>

#include "batch/cCase.h"

namespace vld {

struct Reporter;
class clsFileNames;

// One project of the base-case tree: its name in upper case, the tree key (the name, with "_" appended
// when it is a number, so it never reads as a position) and its cases in list order.
struct ProjectWithCases {
    std::string Name;
    std::string Key;
    std::vector<cCase> Cases;
    bool operator==(const ProjectWithCases&) const = default;
};

// The Maindir of the base-case window: without a trailing separator.
std::string BaseCaseMaindir(std::string maindir);
// The ProjectExt of the base-case window: without a leading "." (a lone "." stays).
std::string BaseCaseProjectExt(std::string projectExt);

// The projects under maindir: its folders whose extension (after the first ".") equals projectExt
// without regard to letter case, in name order. "DEFAULT" is skipped, and a project without cases is
// left out. When no project folder is found, "No projects found at ..." is reported and the list is empty.
std::vector<ProjectWithCases> LoadProjectsWithCases(Reporter& messages, const clsFileNames& names,
                                                    const std::string& maindir,
                                                    const std::string& projectExt);

}  // namespace vld
