#pragma once

#include <string>

namespace vld {

struct AppContext;

// The project lock is the case manager's own marker: a project is free while its closed marker exists.
// Locking deletes the marker, unlocking creates it again. With RunFromTempDirWithoutCMT both do nothing.
//
// A missing marker means the project is in use, or a previous run ended without unlocking: an
// interactive run is refused; a command-line run takes the project over, since the forecasting system
// that drives it has no one to ask.
bool LockProject(AppContext& ctx, const std::string& projectDir);
bool UnLockProject(AppContext& ctx, const std::string& projectDir);

// Warns when the project was made with another suite version than the installed one (the files and
// keys named in [Version Info] of the program ini); a difference never stops the run. True but for
// RunFromTempDirWithoutCMT, where no check is made, always.
bool CheckProjectVersion(AppContext& ctx, const std::string& projectDir);

}  // namespace vld
