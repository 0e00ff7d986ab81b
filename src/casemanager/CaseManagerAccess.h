// Layer casemanager: the case manager's side of a project: cases, the file-name registry, case
// description edits, the project lock and the base case. It uses batch and everything below.

#pragma once

#include <string>

namespace vld {

struct Reporter;
class clsFileNames;

// What the case-manager routines use of the program: where to report, the registry of case file
// names, the program ini (its [General] folder names and [Version Info]) and whether the case manager
// is bypassed, for a run in a temporary folder without it.
struct CaseManagerAccess {
    Reporter& Messages;
    const clsFileNames& FileNames;
    std::string ProgramIniFile;
    bool RunFromTempDirWithoutCMT = false;
};

}  // namespace vld
