#pragma once

#include <string>

#include "platform/FileLock.h"

namespace vld {

struct CaseManagerAccess;

// While a run works on a project it holds an operating-system lock on "vldbatch.lock" in the project
// folder. The case manager's marker cannot tell a live run from one that ended without unlocking; this
// lock can, since the system drops it with its holder. A run that finds it held keeps off the project;
// one that finds it free and the marker missing takes the project over (LockProject).
class ProjectRunLock {
  public:
    // False, with "project in use by another run" reported as an error, when a live run holds the
    // project. Without the case manager, or without a project folder, there is nothing to hold here. A
    // file system that cannot lock is warned about, and the run goes on with the marker alone.
    bool Take(const CaseManagerAccess& access, const std::string& projectDir);
    void Release() { lock_.Release(); }

  private:
    platform::FileLock lock_;
};

}  // namespace vld
