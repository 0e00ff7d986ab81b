/*
 * Collects a project's cases from its case-list file, whose name and the status-file name come
 * from the case manager's registry. Each line with a token names a case folder relative to the
 * project, followed by the case name. A case is taken only if its directory is not listed yet and
 * its status file does not mark a new network.
 */
#include "casemanager/ProjectCases.h"

#include <algorithm>

#include "base/EntityParser.h"
#include "base/PathUtilities.h"
#include "base/TextLines.h"
#include "casemanager/clsFileNames.h"
#include "platform/FileSystem.h"
#include "services/IniAccess.h"
#include "services/ProgramSettings.h"

namespace vld {

namespace {

// The project name is the project folder's name up to its first "." ("DEMO.lit" gives "DEMO").
std::string ProjectNameOf(std::string projectDir) {
    // A lone separator is left alone, so a root path keeps one character.
    while (projectDir.size() > 1 && (projectDir.back() == '/' || projectDir.back() == '\\')) {
        projectDir.pop_back();
    }
    return FileTitleWithoutExtension(projectDir);
}

bool HasNewNetwork(const clsFileNames& names, const std::string& caseDir) {
    return IniBoolean(
        IniAccess::ReadIniValue("General", "NetworkNew", "-1", JoinPath(caseDir, names.StatusCas)));
}

}  // namespace

void LoadProjectCases(const clsFileNames& names, const std::string& projectDir, std::vector<cCase>& cases) {
    const std::optional<std::string> caseList =
        platform::ReadWholeFile(JoinPath(projectDir, names.CaselistCmt));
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
        cCase found{projectName, projectDir, EntityParser::NextToken(rest), JoinPath(projectDir, folder)};
        // Directories are compared as exact strings, and cases passed in count as known too.
        const bool known = std::any_of(cases.begin(), cases.end(),
                                       [&](const cCase& c) { return c.CaseDir == found.CaseDir; });
        // Because of the short-circuit, the status file is opened only for directories not yet
        // listed.
        if (!known && !HasNewNetwork(names, found.CaseDir)) {
            cases.push_back(std::move(found));
        }
    }
}

}  // namespace vld
