/*
 * Lists the base-case projects under a main folder. Folders are matched on their extension and
 * named after the part before the first ".". Each project's cases are loaded from its folder, and
 * projects without cases are dropped. The Maindir and ProjectExt helpers strip one trailing
 * separator or one leading dot.
 */
#include "casemanager/ProjectsWithCases.h"

#include <algorithm>
#include <cctype>

#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "casemanager/ProjectCases.h"
#include "platform/FileSystem.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// The cast to unsigned char keeps bytes above 127 valid input for toupper.
std::string UpperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// An empty name counts as no number, so it gets no "_" suffix.
bool IsNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::string BaseCaseMaindir(std::string maindir) {
    // Only one separator is removed: "C:\\p\\\\" keeps one backslash.
    if (!maindir.empty() && (maindir.back() == '\\' || maindir.back() == '/')) {
        maindir.pop_back();
    }
    return maindir;
}

std::string BaseCaseProjectExt(std::string projectExt) {
    // The size test keeps a lone "." as it is, so the extension never becomes empty here.
    if (projectExt.size() > 1 && projectExt.front() == '.') {
        projectExt.erase(0, 1);
    }
    return projectExt;
}

std::vector<ProjectWithCases> LoadProjectsWithCases(Reporter& messages, const clsFileNames& names,
                                                    const std::string& maindir,
                                                    const std::string& projectExt) {
    std::vector<std::string> folders;
    // The whole extension after the first "." is compared: "a.b.lit" is not a project of "lit".
    for (std::string& folder : platform::ListDirectories(maindir, "*." + projectExt)) {
        const std::size_t dot = folder.find('.');
        // dot > 0 rejects folders whose name starts with ".", which would have no project name.
        if (dot != std::string::npos && dot > 0 && EqualsIgnoreCase(folder.substr(dot + 1), projectExt)) {
            folders.push_back(std::move(folder));
        }
    }
    std::vector<ProjectWithCases> projects;
    // Only a main folder without any matching folder is reported; folders that all lack cases give
    // an empty list silently.
    if (folders.empty()) {
        ReportMessage(messages, "No projects found at " + maindir + ".\r\nOperation Cancelled.",
                      MsgBox::Information, "Warning:", Level::Warning, true);
        return projects;
    }
    for (const std::string& folder : folders) {
        ProjectWithCases project;
        project.Name = UpperAscii(folder.substr(0, folder.find('.')));
        // The test follows the upper-casing, so "default.lit" and "Default.lit" are skipped too.
        if (project.Name == "DEFAULT") {
            continue;
        }
        // "123" gets the key "123_", while "RIJN" stays "RIJN".
        project.Key = IsNumber(project.Name) ? project.Name + "_" : project.Name;
        LoadProjectCases(names, JoinPath(maindir, folder), project.Cases);
        if (!project.Cases.empty()) {
            projects.push_back(std::move(project));
        }
    }
    return projects;
}

}  // namespace vld
