/*
 * Forwards the batch loaders' two calls to the case manager: it lists a project's cases through
 * LoadProjectCases, and it copies the applied base case's folders and settings into the batch.
 */
#include "batch/CaseManagerSeam.h"

#include "app/AppContext.h"
#include "casefiles/BaseCase.h"
#include "casefiles/ProjectCases.h"

namespace vld {

std::vector<cCase> ProjectCaseList(AppContext& ctx, const std::string& projectDir) {
    std::vector<cCase> cases;
    LoadProjectCases(ctx, projectDir, cases);
    return cases;
}

void ResolveBaseCase(AppContext& ctx, BatchDefinition& batch, std::string* baseCaseText) {
    AppliedBaseCase applied = ApplyBaseCase(ctx);
    batch.CaseDir = applied.CaseDir;
    batch.CaseTitle = applied.CaseTitle;
    batch.SettingsFile = applied.SettingsFile;
    batch.CaseSettings = applied.CaseSettings;
    batch.CmtWorkDir = applied.CmtWorkDir;
    batch.WorkDir = applied.WorkDir;
    // A null text pointer skips only the description; the batch fields are always set.
    if (baseCaseText) {
        *baseCaseText = applied.Description;
    }
}

}  // namespace vld
