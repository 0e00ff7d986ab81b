#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QStringListModel;

namespace vld {

struct Reporter;
class LineFilter;

// The pick list "Parameters": a label, a filter field and the lines to choose from, single or
// multiple (Ctrl+A selects all shown lines); double-click is "&OK", the close box chooses nothing.
class frmParameter : public QDialog {
    Q_OBJECT
  public:
    frmParameter(QWidget* parent, const std::vector<std::string>& lines, bool allowMultiSelection,
                 const QString& title, const QString& label);
    // The chosen lines' positions in the given list, in list order; none unless OK was pressed.
    std::vector<int> ChosenLines() const;

  private:
    void Choose();

    QStringListModel* lines_;
    LineFilter* shown_;
    QListView* list_;
    QLineEdit* filter_;
    std::vector<int> chosen_;
};

// Shows the pick list modally over parent. Returns the positions of the chosen lines in list order.
std::vector<int> ChooseLines(Reporter& messages, QWidget* parent, const std::vector<std::string>& lines,
                             bool allowMultiSelection, const std::string& title, const std::string& label);

// GetParameterID: the same, with ids replaced by the chosen texts; returns their number.
int GetParameterID(Reporter& messages, QWidget* parent, std::vector<std::string>& ids,
                   bool allowMultiSelection, const std::string& formTitle, const std::string& lableCaption);

}  // namespace vld
