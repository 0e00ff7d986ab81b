#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vld {

// The file dialogs of the File and Batch menus, with the batch file filter ("xml" first, then "vbf").
// Each leaves the current directory alone and returns nothing when cancelled. The dialogs are Qt's own,
// the same on every desktop, and named "dlgOpenBatch", "dlgSaveBatch" and "dlgRunMultiple".

// File > Open: one existing file.
std::string ChooseBatchFileToOpen(QWidget* parent, const std::string& directory);
// File > Save As: asks before overwriting; a name without extension gets the chosen filter's.
std::string ChooseBatchFileToSave(QWidget* parent, const std::string& directory);
// Batch > Run Multiple: several existing files, as full paths in the order chosen.
std::vector<std::string> ChooseBatchFilesToRun(QWidget* parent, const std::string& directory);

}  // namespace vld
