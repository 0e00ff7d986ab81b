/*
 * Supports the class pick lists of a sub-parameter. ClassFileListOf chooses a folder, name
 * patterns and a title by type. MatchingFiles lists that folder's files for those patterns.
 * ClassFileValue turns a picked name into the class value. DefinitionLabels instead offers the
 * keys of the rainfall-runoff definition list that matches the type.
 */
#include "app/ClassFileLists.h"

#include <algorithm>

#include "base/PathUtilities.h"
#include "modelinput/RRDefinitionLists.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"

namespace vld {

std::optional<ClassFileList> ClassFileListOf(enmSubParType type, const std::string& maindir,
                                             const std::string& projectDir, const std::string& caseDir) {
    using T = enmSubParType;
    // Rainfall, wind and evaporation files come from the main directory's fixed folder, RR restart
    // files from the project's fixed folder, and flow restart files from the case folder.
    const std::string fixed = JoinPath(maindir, "fixed");
    switch (type) {
        case T::rainfallfile:
            return ClassFileList{
                fixed, {"*.bui", "*.rks", "*.xml"}, "Select rainfall file", projectDir, false};
        case T::rrrestart:
            return ClassFileList{
                JoinPath(projectDir, "fixed"), {"*.rrr"}, "Select RR restart file", projectDir, false};
        case T::flowrestart:
            return ClassFileList{caseDir, {"*.rdf"}, "Select Flow restart file", projectDir, true};
        case T::windfile:
            return ClassFileList{fixed, {"*.wdc", "*.wnd"}, "Select wind file", projectDir, false};
        case T::evapfile:
            return ClassFileList{fixed, {"*.evp", "*.xml"}, "Select evaporation file", projectDir, false};
        default:
            return std::nullopt;
    }
}

std::vector<std::string> MatchingFiles(const ClassFileList& list) {
    std::vector<std::string> files;
    for (const std::string& pattern : list.Patterns) {
        for (std::string& file : platform::ListFiles(list.Folder, pattern)) {
            files.push_back(std::move(file));
        }
    }
    // std::unique only drops adjacent repeats, so the sort must come first; the order is the byte
    // order of std::string.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::string ClassFileValue(const ClassFileList& list, const std::string& fileName) {
    if (list.FlowRestart) {
        // For example project "P" and file "run1.rdf" give P/work/run1. A name without a dot is
        // kept whole, because find returns npos and substr then takes everything.
        return JoinPath(JoinPath(list.ProjectDir, "work"), fileName.substr(0, fileName.find('.')));
    }
    return JoinPath(list.Folder, fileName);
}

std::vector<std::string> DefinitionLabels(const AppContext& ctx, enmSubParType type) {
    const RRDefinitionSource* source = FindRRDefinitionSource(type);
    // A type with no definition source yields an empty list rather than an error.
    return source != nullptr ? ctx.RRLists.Of(source->kind).Keys() : std::vector<std::string>{};
}

}  // namespace vld
