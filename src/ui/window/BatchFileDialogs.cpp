/*
 * Builds the batch file dialogs around one helper, Chosen, which sets up a modal Qt file dialog
 * with the two batch filters and returns its selection. The three public functions differ only in
 * object name, file mode and accept mode, and cut that list down to what they return.
 */
#include "ui/window/BatchFileDialogs.h"

#include <QFileDialog>

namespace vld {

namespace {

// The first filter is the dialog's starting one and gives the save dialog its first default
// suffix.
const QStringList kFilters{"Veldo Batch XML Files (*.xml)", "Veldo Batch Files (*.vbf)"};

QString SuffixOf(const QString& filter) {
    // Any filter without "*.xml" maps to "vbf".
    return filter.contains("*.xml") ? "xml" : "vbf";
}

// Runs the dialog and returns its chosen files, none when cancelled.
QStringList Chosen(QWidget* parent, const char* name, const std::string& directory,
                   QFileDialog::FileMode mode, QFileDialog::AcceptMode accept) {
    QFileDialog dialog(parent, QString(), QString::fromStdString(directory));
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setNameFilters(kFilters);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (accept == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(SuffixOf(kFilters.front()));
        QObject::connect(&dialog, &QFileDialog::filterSelected,
                         [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

}  // namespace

std::string ChooseBatchFileToOpen(QWidget* parent, const std::string& directory) {
    const QStringList files =
        Chosen(parent, "dlgOpenBatch", directory, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
    // Only the first selected file counts; an empty string means cancelled.
    return files.isEmpty() ? std::string() : files.front().toStdString();
}

std::string ChooseBatchFileToSave(QWidget* parent, const std::string& directory) {
    const QStringList files =
        Chosen(parent, "dlgSaveBatch", directory, QFileDialog::AnyFile, QFileDialog::AcceptSave);
    return files.isEmpty() ? std::string() : files.front().toStdString();
}

std::vector<std::string> ChooseBatchFilesToRun(QWidget* parent, const std::string& directory) {
    std::vector<std::string> paths;
    for (const QString& file :
         Chosen(parent, "dlgRunMultiple", directory, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen)) {
        paths.push_back(file.toStdString());
    }
    return paths;
}

}  // namespace vld
