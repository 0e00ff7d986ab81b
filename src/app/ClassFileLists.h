#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/enmSubParType.h"

namespace vld {

struct AppContext;

// The files "List Files" offers for a class of a sub-parameter type: the folder, its name patterns, the
// pick list's title, and the project folder (the value of a flow restart class lies there).
struct ClassFileList {
    std::string Folder;
    std::vector<std::string> Patterns;
    std::string Title;
    std::string ProjectDir;
    bool FlowRestart = false;
};

// The file list of a type; none for types whose classes are not such files.
std::optional<ClassFileList> ClassFileListOf(enmSubParType type, const std::string& maindir,
                                             const std::string& projectDir, const std::string& caseDir);

// The file names of the folder matching any pattern without regard to letter case, in name order.
std::vector<std::string> MatchingFiles(const ClassFileList& list);

// The class value for a chosen file: its path in the folder, or for a flow restart file the project's
// work folder + its name up to the first ".".
std::string ClassFileValue(const ClassFileList& list, const std::string& fileName);

// The labels of the rainfall-runoff definitions that "List Definitions" offers for a type (seepage,
// storage, alfa, infiltration, initial groundwater, Ernst); empty for other types and while the base
// case's definitions are not read.
std::vector<std::string> DefinitionLabels(const AppContext& ctx, enmSubParType type);

}  // namespace vld
