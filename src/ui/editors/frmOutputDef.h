#pragma once

#include "app/OutputEditing.h"
#include "results/ResultFileObject.h"
#include "ui/editors/CancellableDialog.h"

class QComboBox;
class QLineEdit;

namespace vld {

struct AppContext;
class ctlCombo;

// The editor "Output Definition": the output's name, a result file of the base case, a location and a
// parameter of it, a time shift, a statistic and the output file format.
class frmOutputDef : public CancellableDialog {
    Q_OBJECT
  public:
    frmOutputDef(QWidget* parent, AppContext& ctx);

    // For "&Edit": selects the fields of the output (the file first, which fills the lists).
    void Load(const OutputDraft& draft);
    OutputDraft Draft() const;

  private:
    void FileChosen(int entry);
    void Confirm();

    AppContext& ctx_;
    ResultFileObject files_;
    QLineEdit* identification_;
    QComboBox* file_;
    ctlCombo* location_;
    ctlCombo* parameter_;
    QLineEdit* timeShift_;
    QComboBox* function_;
    QComboBox* format_;
};

}  // namespace vld
