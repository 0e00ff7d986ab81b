#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "batch/cCase.h"
#include "casemanager/ProjectsWithCases.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vld {

struct Reporter;
class clsFileNames;

// "Select Base Case": the projects under Maindir with their cases; "&OK" (or a double-click on a case)
// takes the chosen case.
class frmBaseCase : public QDialog {
    Q_OBJECT
  public:
    explicit frmBaseCase(QWidget* parent);

    void SetMaindir(const std::string& maindir) { maindir_ = BaseCaseMaindir(maindir); }
    const std::string& Maindir() const { return maindir_; }
    void SetProjectExt(const std::string& ext) { projectExt_ = BaseCaseProjectExt(ext); }
    const std::string& ProjectExt() const { return projectExt_; }
    bool Cancelled() const { return cancelled_; }

    void LoadProjectsWithCases(Reporter& messages, const clsFileNames& names);
    // The case chosen when OK was pressed.
    std::optional<cCase> ChosenCase() const;

  protected:
    void reject() override;

  private:
    const cCase* CaseOf(const QTreeWidgetItem* item) const;
    void Confirm();

    std::string maindir_;
    std::string projectExt_;
    std::vector<ProjectWithCases> projects_;
    QTreeWidget* tree_;
    QPushButton* ok_;
    bool cancelled_ = true;
};

}  // namespace vld
