#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vld {

// Tools > Get SideView Paths: Qt's own file dialog "dlgSideViewPaths", titled "Select your predefined
// Sideview path(s)", for several existing ".ids" files; their full paths in the order chosen, none
// when cancelled.
std::vector<std::string> ChooseSideViewPaths(QWidget* parent, const std::string& directory);

}  // namespace vld
