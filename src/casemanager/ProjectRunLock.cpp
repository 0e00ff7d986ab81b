/*
 * Takes the operating-system lock that keeps two runs off one project folder. Take does nothing
 * and succeeds when the case manager is not used or the project folder is missing. Otherwise it
 * tries a platform::FileLock on vldbatch.lock: taken succeeds, held elsewhere reports an error and
 * fails, and a failed attempt only warns.
 */
#include "casemanager/ProjectRunLock.h"

#include "base/PathUtilities.h"
#include "casemanager/CaseManagerAccess.h"
#include "platform/FileSystem.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

bool ProjectRunLock::Take(const CaseManagerAccess& access, const std::string& projectDir) {
    if (access.RunFromTempDirWithoutCMT || projectDir.empty() || !platform::IsDirectory(projectDir)) {
        return true;
    }
    const std::string file = JoinPath(projectDir, "vldbatch.lock");
    std::string error;
    switch (lock_.TryLock(file, error)) {
        case platform::FileLock::Result::Taken:
            return true;
        case platform::FileLock::Result::HeldElsewhere:
            ReportMessage(access.Messages, "project in use by another run", MsgBox::Exclamation, "",
                          Level::Error, true);
            return false;
        // A failed attempt leaves the switch and reaches the warning below, so the run still goes
        // on.
        case platform::FileLock::Result::Failed:
            break;
    }
    ReportMessage(access.Messages, "Could not lock the project against other runs: " + file + ": " + error,
                  MsgBox::Exclamation, "Warning:", Level::Warning, true);
    return true;
}

}  // namespace vld
