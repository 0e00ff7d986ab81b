/*
 * Checks a batch's base case against the project on disk before a run. The project and case fields
 * are tested and both directories made absolute. Then the project's case list is loaded and the
 * case is looked up by directory and, failing that, by name. Each problem is reported, and an
 * exception ends as one report and a false result.
 */
#include "casemanager/BaseCaseCheck.h"

#include <algorithm>

#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "batch/cCase.h"
#include "casemanager/CaseManagerAccess.h"
#include "casemanager/ProjectCases.h"
#include "casemanager/clsFileNames.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

void Report(Reporter& messages, const std::string& text, int icon = MsgBox::Exclamation) {
    ReportMessage(messages, text, icon, "", Level::Info, true);
}

// Checks the project and the case name; resolves both directories against Maindir.
bool ProjectAndCaseDefined(Reporter& messages, const std::string& maindir, cCase& baseCase) {
    // Every check runs and reports even after a failure, so all problems show at once, and both
    // directories are resolved in any case.
    bool ok = true;
    if (baseCase.ProjectDir.empty() || baseCase.ProjectName.empty()) {
        Report(messages, "Project is not defined: " + baseCase.ProjectName);
        ok = false;
    }
    baseCase.ProjectDir = ResolveRelativePath(baseCase.ProjectDir, maindir);
    if (!platform::IsDirectory(baseCase.ProjectDir)) {
        Report(messages, "Project can not be found: " + baseCase.ProjectName);
        ok = false;
    }
    if (baseCase.CaseName.empty()) {
        Report(messages, "Case is not defined: " + baseCase.CaseName);
        ok = false;
    }
    baseCase.CaseDir = ResolveRelativePath(baseCase.CaseDir, maindir);
    return ok;
}

bool FindCase(const CaseManagerAccess& access, cCase& baseCase, bool ok) {
    Reporter& messages = access.Messages;
    std::vector<cCase> cases;
    // Cases whose status file marks a new network are not in this list, so such a case can only be
    // matched through another entry that bears its name.
    LoadProjectCases(access.FileNames, baseCase.ProjectDir, cases);
    // The case list is keyed by directory, without regard to letter case like any keyed collection.
    const auto listed = std::find_if(cases.begin(), cases.end(), [&](const cCase& c) {
        return EqualsIgnoreCase(c.CaseDir, baseCase.CaseDir);
    });
    if (listed != cases.end() && listed->CaseName == baseCase.CaseName) {
        return ok;
    }
    // The name match is exact and takes the first listed case with that name.
    const auto named = std::find_if(cases.begin(), cases.end(),
                                    [&](const cCase& c) { return c.CaseName == baseCase.CaseName; });
    if (named == cases.end()) {
        Report(messages, "The case can not be found any more. It seems to be deleted!", MsgBox::Critical);
        return false;
    }
    // The whole list entry replaces the base case, so its directory now points where the list
    // places it.
    baseCase = *named;
    if (!platform::IsDirectory(baseCase.CaseDir)) {
        Report(messages, "Case is not found as the project seems to be corrupted: " + baseCase.CaseName +
                             "\r\nOperation Cancelled");
        return false;
    }
    return true;
}

}  // namespace

bool CheckProjectAndCase(const CaseManagerAccess& access, const std::string& maindir, cCase& baseCase) {
    if (access.RunFromTempDirWithoutCMT) {
        return true;
    }
    Reporter& messages = access.Messages;
    try {
        const bool ok = ProjectAndCaseDefined(messages, maindir, baseCase);
        return FindCase(access, baseCase, ok);
    } catch (...) {
        Report(messages,
               ProcedureErrorText(CurrentFailure(), "CheckProjectAndCase of Module mod_VldAdvBatch"),
               MsgBox::Information);
        return false;
    }
}

}  // namespace vld
