#pragma once

#include <string>

#include "batch/CaseSettings.h"

namespace vld {

struct cCase;

// What the base case gives a batch; the batch keeps each under the same name.
struct AppliedBaseCase {
    std::string CaseDir;
    std::string CaseTitle;     // project name + ": " + case name
    std::string SettingsFile;  // the case's settings file
    vld::CaseSettings CaseSettings;
    std::string CmtWorkDir;   // the case manager's work directory, in which runs take place
    std::string WorkDir;      // the working copies of the case files
    std::string Description;  // for the base-case text box: project, case and simulation mode lines
};

// Resolves CurrentCase (giving a case without a directory the project's "work" folder) with the
// directory names and settings-file name of the program ini..
AppliedBaseCase ApplyBaseCase(const std::string& programIniFile, cCase& base);

// The ini key (CmtWorkDir or WorkDir) whose work folder would be the project folder itself (empty or
// "."), where clearing the working directories would delete the project's own files; empty when both
// name a folder of their own.
std::string WorkFolderNamingTheProject(const std::string& programIniFile);

}  // namespace vld
