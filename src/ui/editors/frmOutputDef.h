#pragma once

#include <QDialog>

#include "app/OutputEditing.h"
#include "results/ResultFileObject.h"

class QComboBox;
class QLineEdit;

namespace vld {

struct AppContext;
class ctlCombo;

// The editor "Output Definition": the output's name, a result file of the base case, a location and a
// parameter of it, a time shift, a statistic and the output file format.
class frmOutputDef : public QDialog {
    Q_OBJECT
  public:
    frmOutputDef(QWidget* parent, AppContext& ctx);

    bool Cancelled() const { return cancelled_; }
    // For "&Edit": selects the fields of the output (the file first, which fills the lists).
    void Load(const OutputDraft& draft);
    OutputDraft Draft() const;

  protected:
    void reject() override;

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
    bool cancelled_ = true;
};

}  // namespace vld
