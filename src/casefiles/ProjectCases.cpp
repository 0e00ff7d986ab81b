/*
 * Builds a project's case list from its case-list file, read whole and walked line by line. Each
 * line gives a case folder relative to the project and a case name, and the project name comes
 * from the folder path. The case's own status file decides whether the case is taken.
 */
#include "casefiles/ProjectCases.h"

#include <algorithm>

#include "app/AppContext.h"
#include "app/IniAccess.h"
#include "app/ProgramSettings.h"
#include "casefiles/PathUtilities.h"
#include "casefiles/TextLines.h"
#include "modelinput/EntityParser.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

// The project name is the project folder's name up to its first "." ("DEMO.lit" gives "DEMO").
std::string ProjectNameOf(std::string projectDir) {
    // At least one character is kept, so a path of just "/" stays as it is, while
    // "C:\proj\DEMO.lit\" becomes "C:\proj\DEMO.lit" and then gives "DEMO".
    while (projectDir.size() > 1 && (projectDir.back() == '/' || projectDir.back() == '\\')) {
        projectDir.pop_back();
    }
    return FileTitleWithoutExtension(projectDir);
}

bool HasNewNetwork(AppContext& ctx, const std::string& caseDir) {
    return IniBoolean(
        IniAccess::ReadIniValue("General", "NetworkNew", "-1", JoinPath(caseDir, ctx.FileNames->StatusCas)));
}

}  // namespace

void LoadProjectCases(AppContext& ctx, const std::string& projectDir, std::vector<cCase>& cases) {
    const std::optional<std::string> caseList =
        platform::ReadWholeFile(JoinPath(projectDir, ctx.FileNames->CaselistCmt));
    if (!caseList) {
        return;
    }
    const std::string projectName = ProjectNameOf(projectDir);
    TextLines lines(*caseList);
    std::string_view line;
    while (lines.Next(line)) {
        std::string rest(line);
        const std::string folder = EntityParser::NextToken(rest);
        if (folder.empty()) {
            continue;
        }
        // The case directory is the folder token joined to the project directory, and the name is
        // the line's next token.
        cCase found{projectName, projectDir, EntityParser::NextToken(rest), JoinPath(projectDir, folder)};
        // Directories are compared exactly, letter case included, and cases already in the vector
        // before the call count as known, so a second call adds nothing new.
        const bool known = std::any_of(cases.begin(), cases.end(),
                                       [&](const cCase& c) { return c.CaseDir == found.CaseDir; });
        if (!known && !HasNewNetwork(ctx, found.CaseDir)) {
            cases.push_back(std::move(found));
        }
    }
}

}  // namespace vld
