// Stand-ins for the case manager's LoadProjectCases and ApplyBaseCase, which the batch loaders call
// through this file only. They do what the loaders need: the case list and the derived directories.
// The simulation-mode lines of the base-case text and the case settings are the case manager's.
#include "batch/CaseManagerSeam.h"

#include <sstream>

#include "app/AppContext.h"
#include "app/IniAccess.h"
#include "app/ProgramSettings.h"
#include "casefiles/PathUtilities.h"
#include "casefiles/TextLines.h"
#include "platform/FileSystem.h"

namespace vld {

std::vector<cCase> ProjectCaseList(AppContext& ctx, const std::string& projectDir) {
    std::vector<cCase> cases;
    const std::string caseList = ctx.FileNames ? ctx.FileNames->CaselistCmt : "caselist.cmt";
    const auto text = platform::ReadWholeFile(platform::ResolveCase(JoinPath(projectDir, caseList)));
    if (!text) {
        return cases;
    }
    const std::string projectName = FileTitleWithoutExtension(projectDir);
    const std::string status = ctx.FileNames ? ctx.FileNames->StatusCas : "status.cas";
    TextLines lines(*text);
    for (std::string_view line; lines.Next(line);) {
        std::istringstream tokens{std::string(line)};
        cCase found{projectName, projectDir, "", ""};
        std::string directory;
        if (!(tokens >> directory)) {
            continue;
        }
        tokens >> found.CaseName;
        found.CaseDir = JoinPath(projectDir, directory);
        const std::string statusFile = platform::ResolveCase(JoinPath(found.CaseDir, status));
        if (IniCount(IniAccess::ReadIniValue("General", "NetworkNew", "-1", statusFile)) == 0) {
            cases.push_back(found);
        }
    }
    return cases;
}

void ResolveBaseCase(AppContext& ctx, BatchDefinition& batch, std::string* baseCaseText) {
    cCase& baseCase = ctx.CurrentCase;
    if (baseCase.CaseDir.empty()) {
        baseCase.CaseDir = JoinPath(baseCase.ProjectDir, "work");
    }
    const auto general = [&](const char* key, const char* fallback) {
        return IniAccess::ReadIniValue("General", key, fallback, ctx.ProgramIniFile);
    };
    batch.CaseDir = baseCase.CaseDir;
    batch.CaseTitle = baseCase.ProjectName + ": " + baseCase.CaseName;
    batch.SettingsFile = JoinPath(baseCase.CaseDir, general("SettingsDatFile", ""));
    batch.CmtWorkDir = JoinPath(baseCase.ProjectDir, general("CmtWorkDir", "cmtwork"));
    batch.WorkDir = JoinPath(baseCase.ProjectDir, general("WorkDir", "work"));
    if (baseCaseText) {
        *baseCaseText = "Project: " + baseCase.ProjectName + "\r\nCase: " + baseCase.CaseName;
    }
}

}  // namespace vld
