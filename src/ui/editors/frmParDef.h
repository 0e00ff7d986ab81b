#pragma once

#include <functional>
#include <string>
#include <vector>
#include "ui/editors/CancellableDialog.h"

#include "app/ParameterSetEditing.h"
#include "modelinput/AllowedParameter.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

namespace vld {

struct Reporter;

// What the parameter set editor takes from the program: where messages go, the inputs of the base case
// to choose from, the folders its prompts and file lists name, and the rainfall-runoff definitions.
struct ParDefSources {
    Reporter* Messages = nullptr;
    const std::vector<AllowedParameter>* Allowed = nullptr;
    std::string Maindir;
    std::string ProjectDir;
    std::string CaseDir;
    std::function<std::vector<std::string>(enmSubParType)> Definitions;
};

// The editor "Definition of Parameter Set:": the description, the chosen inputs, the number of classes
// and one value per input and class in the class grid (inputs as columns and classes as rows, or
// flipped for one class).
class frmParDef : public CancellableDialog {
    Q_OBJECT
  public:
    frmParDef(QWidget* parent, ParDefSources sources);

    void SetShowTableFlipped(bool flipped);
    bool ShowTableFlipped() const { return showTableFlipped_; }

    void Load(const ParameterSetDraft& draft);
    ParameterSetDraft Draft() const;

    // DisplayDataTypeLabel: the prompt of the input at list position (0-based).
    void DisplayDataTypeLabel(int position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AddInputs();
    void DeleteInput();
    void AppendInput(const std::string& objectId, enmSubParType type);
    void SetClassCount(int classes);
    void FlipClicked(bool flipped);
    void FlipTable();
    void Confirm();
    void ShowPrompt();
    void ShowMenu(const QPoint& position);
    void ListFiles();
    void ListDefinitions();
    void FillChosen(const std::vector<std::string>& lines, std::string title,
                    const std::function<std::string(const std::string&)>& valueOf);
    int SubParOf(const QModelIndex& cell) const;
    int ClassOf(const QModelIndex& cell) const;
    QModelIndex Cell(int subPar, int classIndex) const;
    int Inputs() const;
    int Classes() const;
    enmSubParType TypeAt(int subPar) const;
    void SetInputHeader(int subPar, const QString& text);
    bool WholeInputSelected(int subPar) const;

    ParDefSources sources_;
    QLineEdit* description_;
    QListWidget* inputs_;
    QPushButton* delete_;
    QSpinBox* classes_;
    QPushButton* flipped_;
    QTableView* grid_;
    QStandardItemModel* cells_;
    QLabel* prompt_;
    QMenu* menu_;
    QAction* listDefinitions_;
    QAction* listFiles_;
    bool showTableFlipped_ = false;
    bool gridFlipped_ = false;  // the grid's orientation now: inputs as rows
};

}  // namespace vld
