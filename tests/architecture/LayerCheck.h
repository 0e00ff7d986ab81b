#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vld::test {

// The folders of src/, bottom-up, in the order the build links them. A file may include headers of its
// own folder and of the folders before it; files directly in src/ (the program's entry point) may
// include any.
const std::vector<std::string>& Layers();

// How a tree other than src/ maps onto the layers: the tests of a layer sit in a folder of the layer's
// name; other folders take the place of a layer (folderLayers), and shared folders may be included
// from everywhere.
struct TreeLayout {
    std::map<std::string, std::string> folderLayers;
    std::set<std::string> sharedFolders;
};

// The tests: helpers shared by all, at the level of the core services; the whole-program tests on top.
inline const TreeLayout kTestLayout = {
    {{"support", "services"}, {"architecture", "ui"}, {"e2e", "ui"}, {"fuzz", "ui"}, {"suite", "ui"}},
    {"support"}};

// One line per include of a folder above the including file's own ("pi/PiSaxParser.cpp includes
// "run/AppContext.h", a layer above pi"), and per source file in a folder that is no layer.
std::vector<std::string> FindClimbingIncludes(const std::filesystem::path& root,
                                              const TreeLayout& layout = {});

}  // namespace vld::test
