#pragma once

#include <QDialog>
#include <string>

#include "app/BatchOptions.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace vld {

// "Batch Options": the work directories to store (page "&General") and the forecasting system's output
// and diagnostics file (page "&Flox"). Opens on its first page.
class frmOptions : public QDialog {
    Q_OBJECT
  public:
    frmOptions(QWidget* parent, const BatchOptions& options, const std::string& storeWorkDirFilesExt);

    bool Cancelled() const { return cancelled_; }
    BatchOptions Options() const;

  protected:
    void reject() override;

  private:
    QTabWidget* tabs_;
    QCheckBox* storeWorkDir_;
    QCheckBox* oneXmlFile_;
    QCheckBox* diagnostics_;
    QLabel* fileNameLabel_;
    QLineEdit* fileName_;
    bool cancelled_ = true;
};

}  // namespace vld
