/*
 * Checks that the base case in ctx.CurrentCase still exists in its project. ProjectAndCaseDefined
 * validates the names and makes ProjectDir and CaseDir absolute. FindCase then matches the case
 * against the project's case list, first by directory with the same name, then by name alone. Both
 * steps work on CurrentCase and may rewrite it.
 */
#include "batch/BaseCaseCheck.h"

#include <algorithm>

#include "app/AppContext.h"
#include "app/ReportMessage.h"
#include "batch/BatchErrors.h"
#include "casefiles/PathUtilities.h"
#include "casefiles/ProjectCases.h"
#include "casefiles/TextCase.h"
#include "casefiles/cCase.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

void Report(AppContext& ctx, const std::string& text, int icon = MsgBox::Exclamation) {
    ReportMessage(ctx, text, icon, "", Level::Info, true);
}

// Checks the project and the case name; resolves both directories against Maindir.
bool ProjectAndCaseDefined(AppContext& ctx, cCase& baseCase) {
    bool ok = true;
    // Each check reports on its own and only clears ok, so one call shows every problem at once.
    if (baseCase.ProjectDir.empty() || baseCase.ProjectName.empty()) {
        Report(ctx, "Project is not defined: " + baseCase.ProjectName);
        ok = false;
    }
    baseCase.ProjectDir = ResolveRelativePath(baseCase.ProjectDir, ctx.Maindir);
    if (!platform::IsDirectory(baseCase.ProjectDir)) {
        Report(ctx, "Project can not be found: " + baseCase.ProjectName);
        ok = false;
    }
    if (baseCase.CaseName.empty()) {
        Report(ctx, "Case is not defined: " + baseCase.CaseName);
        ok = false;
    }
    // CaseDir is made absolute before FindCase compares it with the listed directories, even when
    // earlier checks failed.
    baseCase.CaseDir = ResolveRelativePath(baseCase.CaseDir, ctx.Maindir);
    return ok;
}

bool FindCase(AppContext& ctx, bool ok) {
    cCase& baseCase = ctx.CurrentCase;
    std::vector<cCase> cases;
    LoadProjectCases(ctx, baseCase.ProjectDir, cases);
    // The case list is keyed by directory, without regard to letter case like any keyed collection.
    const auto listed = std::find_if(cases.begin(), cases.end(), [&](const cCase& c) {
        return EqualsIgnoreCase(c.CaseDir, baseCase.CaseDir);
    });
    // A case listed at its directory under another name is treated as moved and searched for by
    // name below.
    if (listed != cases.end() && listed->CaseName == baseCase.CaseName) {
        // The earlier result is passed on, so a failed definition check still fails here.
        return ok;
    }
    const auto named = std::find_if(cases.begin(), cases.end(),
                                    [&](const cCase& c) { return c.CaseName == baseCase.CaseName; });
    if (named == cases.end()) {
        Report(ctx, "The case can not be found any more. It seems to be deleted!", MsgBox::Critical);
        return false;
    }
    // The listed record, with its directory, replaces CurrentCase.
    baseCase = *named;
    if (!platform::IsDirectory(baseCase.CaseDir)) {
        Report(ctx, "Case is not found as the project seems to be corrupted: " + baseCase.CaseName +
                        "\r\nOperation Cancelled");
        return false;
    }
    return true;
}

}  // namespace

bool CheckProjectAndCase(AppContext& ctx) {
    if (ctx.RunFromTempDirWithoutCMT) {
        return true;
    }
    try {
        const bool ok = ProjectAndCaseDefined(ctx, ctx.CurrentCase);
        return FindCase(ctx, ok);
    } catch (...) {
        Report(ctx, ProcedureErrorText(CurrentFailure(), "CheckProjectAndCase of Module mod_VldAdvBatch"),
               MsgBox::Information);
        return false;
    }
}

}  // namespace vld
