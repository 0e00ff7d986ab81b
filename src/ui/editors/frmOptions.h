#pragma once

#include <string>

#include "app/BatchOptions.h"
#include "ui/editors/CancellableDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace vld {

// "Batch Options": the work directories to store (page "&General") and the forecasting system's output
// and diagnostics file (page "&Flox"). Opens on its first page.
class frmOptions : public CancellableDialog {
    Q_OBJECT
  public:
    frmOptions(QWidget* parent, const BatchOptions& options, const std::string& storeWorkDirFilesExt);

    BatchOptions Options() const;

  private:
    QTabWidget* tabs_;
    QCheckBox* storeWorkDir_;
    QCheckBox* oneXmlFile_;
    QCheckBox* diagnostics_;
    QLabel* fileNameLabel_;
    QLineEdit* fileName_;
};

}  // namespace vld
