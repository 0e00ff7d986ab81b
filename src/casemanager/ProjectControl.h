#pragma once

#include <string>

namespace vld {

struct CaseManagerAccess;

// The project lock is the case manager's own marker: a project is free while its closed marker exists.
// Locking deletes the marker, unlocking creates it again. With RunFromTempDirWithoutCMT both do nothing.
//
// A missing marker means the project is in use, or a previous run ended without unlocking: an
// interactive run is refused; a command-line run takes the project over, since the forecasting system
// that drives it has no one to ask.
bool LockProject(const CaseManagerAccess& access, const std::string& projectDir);
bool UnLockProject(const CaseManagerAccess& access, const std::string& projectDir);

// Warns when the project was made with another suite version than the installed one (the files and
// keys named in [Version Info] of the program ini); a difference never stops the run. True but for
// RunFromTempDirWithoutCMT, where no check is made, always.
bool CheckProjectVersion(const CaseManagerAccess& access, const std::string& projectDir);

}  // namespace vld
