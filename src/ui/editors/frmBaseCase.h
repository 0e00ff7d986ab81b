#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/cCase.h"
#include "casemanager/ProjectsWithCases.h"
#include "ui/editors/CancellableDialog.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vld {

struct Reporter;
class clsFileNames;

// "Select Base Case": the projects under Maindir with their cases; "&OK" (or a double-click on a case)
// takes the chosen case.
class frmBaseCase : public CancellableDialog {
    Q_OBJECT
  public:
    explicit frmBaseCase(QWidget* parent);

    void SetMaindir(const std::string& maindir) { maindir_ = BaseCaseMaindir(maindir); }
    const std::string& Maindir() const { return maindir_; }
    void SetProjectExt(const std::string& ext) { projectExt_ = BaseCaseProjectExt(ext); }
    const std::string& ProjectExt() const { return projectExt_; }

    void LoadProjectsWithCases(Reporter& messages, const clsFileNames& names);
    // The case chosen when OK was pressed.
    std::optional<cCase> ChosenCase() const;

  private:
    const cCase* CaseOf(const QTreeWidgetItem* item) const;
    void Confirm();

    std::string maindir_;
    std::string projectExt_;
    std::vector<ProjectWithCases> projects_;
    QTreeWidget* tree_;
    QPushButton* ok_;
};

}  // namespace vld
