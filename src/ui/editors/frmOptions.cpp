/*
 * Shows the batch options on two tabs and reads them back. The controls are filled from the
 * BatchOptions passed in. Options builds a fresh BatchOptions from the controls' current state, so
 * the caller reads it after a confirmed exec. The diagnostics file name and its label follow the
 * diagnostics tick and are disabled while it is unticked.
 */
#include "ui/editors/frmOptions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vld {

frmOptions::frmOptions(QWidget* parent, const BatchOptions& options, const std::string& storeWorkDirFilesExt)
    : CancellableDialog(parent) {
    setObjectName("frmOptions");
    setWindowTitle("Batch Options");
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabOptions");

    auto* general = new QWidget(tabs_);
    storeWorkDir_ = new QCheckBox("Store &work directories", general);
    storeWorkDir_->setObjectName("chkStoreWorkDir");
    storeWorkDir_->setChecked(options.StoreWorkDir);
    // This label only shows the stored files' text. It cannot be edited and is not part of
    // Options.
    auto* files = new QLabel(QString::fromStdString(StoredFilesText(storeWorkDirFilesExt)), general);
    files->setObjectName("lblFiles");
    auto* filesRow = new QHBoxLayout;
    filesRow->addWidget(new QLabel("Files:", general));
    filesRow->addWidget(files, 1);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(storeWorkDir_);
    generalLayout->addLayout(filesRow);
    generalLayout->addStretch();

    auto* flox = new QWidget(tabs_);
    oneXmlFile_ = new QCheckBox("&Store all output series in one XML file", flox);
    oneXmlFile_->setObjectName("chkOneXmlFile");
    oneXmlFile_->setChecked(options.StoreOutputInOneFile);
    diagnostics_ = new QCheckBox("Write FLOX &diagnostics file", flox);
    diagnostics_->setObjectName("chkDiagnostics");
    diagnostics_->setChecked(options.WriteDiagnostics);
    fileNameLabel_ = new QLabel("File name:", flox);
    fileName_ = new QLineEdit(QString::fromStdString(options.FloxDiagnosticsFile), flox);
    fileName_->setObjectName("txtDiagnosticsFile");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileNameLabel_);
    fileRow->addWidget(fileName_, 1);
    auto* floxLayout = new QVBoxLayout(flox);
    floxLayout->addWidget(oneXmlFile_);
    floxLayout->addWidget(diagnostics_);
    floxLayout->addLayout(fileRow);
    floxLayout->addStretch();

    tabs_->addTab(general, "&General");
    tabs_->addTab(flox, "&Flox");
    tabs_->setCurrentIndex(0);

    const auto followTick = [this](bool ticked) {
        fileNameLabel_->setEnabled(ticked);
        fileName_->setEnabled(ticked);
    };
    // The state is applied once here because toggled only fires on later changes.
    followTick(options.WriteDiagnostics);
    connect(diagnostics_, &QCheckBox::toggled, this, followTick);

    QPushButton* ok = nullptr;
    // OkCancelRow sets ok and has already connected "&Cancel".
    QHBoxLayout* buttons = OkCancelRow(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    setMinimumWidth(55 * fontMetrics().averageCharWidth());

    // OK confirms without checking any field.
    connect(ok, &QPushButton::clicked, this, &frmOptions::Confirmed);
}

BatchOptions frmOptions::Options() const {
    // The values follow BatchOptions' field order: work directories, one XML file, diagnostics,
    // file name. The file name is returned even while diagnostics is unticked.
    return {storeWorkDir_->isChecked(), oneXmlFile_->isChecked(), diagnostics_->isChecked(),
            fileName_->text().toStdString()};
}

}  // namespace vld
