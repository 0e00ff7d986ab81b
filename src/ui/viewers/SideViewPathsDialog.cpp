/*
 * Runs a modal file dialog for side-view path files, starting in the given folder, and returns the
 * selected files as standard strings.
 */
#include "ui/viewers/SideViewPathsDialog.h"

#include <QFileDialog>

namespace vld {

std::vector<std::string> ChooseSideViewPaths(QWidget* parent, const std::string& directory) {
    QFileDialog dialog(parent, "Select your predefined Sideview path(s)", QString::fromStdString(directory));
    dialog.setObjectName("dlgSideViewPaths");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter("Veldo SideView Paths (*.ids)");
    dialog.setFileMode(QFileDialog::ExistingFiles);
    std::vector<std::string> paths;
    // Any result but Accepted leaves the list empty.
    if (dialog.exec() == QDialog::Accepted) {
        for (const QString& file : dialog.selectedFiles()) {
            paths.push_back(file.toStdString());
        }
    }
    return paths;
}

}  // namespace vld
