/*
 * Scans a source tree for quoted includes that reach into a layer above the including file's
 * folder. The layer order is parsed once from a whitespace-separated list given as a macro. Rank
 * maps a folder to its place in that order, going through the layout's folderLayers first.
 * FindClimbingIncludes walks every .h and .cpp file below the root, reports files in folders that
 * are no layer, and passes the rest to CheckFile, which tests each include line. The problems are
 * sorted, so the result does not depend on the order in which the directory is walked.
 */
#include "architecture/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace vld::test {

const std::vector<std::string>& Layers() {
    // A function-local static, so the list is split on whitespace only on the first call.
    static const std::vector<std::string> layers = [] {
        std::istringstream order(VLDBATCH_LAYER_ORDER);
        return std::vector<std::string>(std::istream_iterator<std::string>(order), {});
    }();
    return layers;
}

namespace {

// The folder's place in the order of the layers; -1 for a folder that is no layer.
int Rank(const std::string& folder, const TreeLayout& layout) {
    const auto mapped = layout.folderLayers.find(folder);
    // A folder missing from folderLayers is looked up as a layer under its own name.
    const std::string& layer = mapped == layout.folderLayers.end() ? folder : mapped->second;
    const auto at = std::find(Layers().begin(), Layers().end(), layer);
    // Because an unknown target ranks -1, it can never rank above a real folder, so includes of
    // folders outside the layers are never reported.
    return at == Layers().end() ? -1 : static_cast<int>(at - Layers().begin());
}

void CheckFile(const std::filesystem::path& file, const std::string& relative, const std::string& folder,
               const TreeLayout& layout, std::vector<std::string>& problems) {
    // Only quoted includes with a slash match, with any blanks around "#". Group 1 is the whole
    // path and group 2 its first folder. Angle-bracket includes and bare file names are skipped.
    static const std::regex include(R"re(^\s*#\s*include\s*"(([^"/]+)/[^"]*)")re");
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, match, include)) {
            continue;
        }
        const std::string target = match[2];
        // Includes of the file's own folder or a shared folder always pass. Otherwise only a
        // strictly higher rank is reported, so an equal rank, such as support mapped onto services
        // including services, is allowed.
        if (target != folder && layout.sharedFolders.count(target) == 0 &&
            Rank(target, layout) > Rank(folder, layout)) {
            problems.push_back(relative + " includes \"" + match[1].str() + "\", a layer above " + folder);
        }
    }
}

}  // namespace

std::vector<std::string> FindClimbingIncludes(const std::filesystem::path& root, const TreeLayout& layout) {
    std::vector<std::string> problems;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        const std::filesystem::path relative = entry.path().lexically_relative(root);
        // Fewer than two path parts means the file sits directly in the root.
        if (std::distance(relative.begin(), relative.end()) < 2) {
            continue;  // the entry point sits above every layer
        }
        // The first part of the relative path is the folder that decides the layer.
        const std::string folder = relative.begin()->string();
        if (Rank(folder, layout) < 0) {
            problems.push_back(relative.generic_string() + " lies in " + folder + ", which is no layer");
            continue;
        }
        CheckFile(entry.path(), relative.generic_string(), folder, layout, problems);
    }
    std::sort(problems.begin(), problems.end());
    return problems;
}

}  // namespace vld::test
