/*
 * Provides a modal pick list whose lines sit in a string model viewed through a filtering proxy
 * driven by the filter field. OK or a double-click runs Choose, which maps the selected rows back
 * to their positions in the full list, so a filtered view still yields positions into the lines
 * given, then sorts them and accepts. ChooseLines runs the dialog and turns any failure into a
 * reported error and an empty result, and GetParameterID builds on it by replacing the ids with
 * the chosen texts.
 */
#include "ui/editors/frmParameter.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

#include "base/Failure.h"
#include "services/BatchErrors.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

// Lines that hold the typed text anywhere, without regard to letter case; a plain search, no pattern.
class LineFilter : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetText(const QString& text) {
        text_ = text;
        // Makes the proxy test every line again against the new text.
        invalidateFilter();
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        // Empty text shows every line; otherwise a line is kept when it contains the text in any
        // letter case.
        return text_.isEmpty() ||
               sourceModel()->index(row, 0, parent).data().toString().contains(text_, Qt::CaseInsensitive);
    }

  private:
    QString text_;
};

frmParameter::frmParameter(QWidget* parent, const std::vector<std::string>& lines, bool allowMultiSelection,
                           const QString& title, const QString& label)
    : QDialog(parent) {
    setObjectName("frmParameter");
    setWindowTitle(title);
    QFont bold = font();
    bold.setBold(true);
    // The whole dialog, list included, is shown in bold.
    setFont(bold);

    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        texts.push_back(QString::fromStdString(line));
    }
    lines_ = new QStringListModel(texts, this);
    shown_ = new LineFilter(this);
    shown_->setSourceModel(lines_);

    auto* caption = new QLabel(label, this);
    caption->setObjectName("lblCaption");
    // The caption takes no space when no label is given.
    caption->setVisible(!label.isEmpty());
    filter_ = new QLineEdit(this);
    filter_->setObjectName("txtFilter");
    filter_->setPlaceholderText("Filter");
    filter_->setClearButtonEnabled(true);
    list_ = new QListView(this);
    list_->setObjectName(allowMultiSelection ? "lstMulti" : "lstSingle");
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Extended selection allows Ctrl and Shift clicks to pick several lines.
    list_->setSelectionMode(allowMultiSelection ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
    list_->setModel(shown_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText("&OK");
    ok->setObjectName("cmdOK");
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(filter_);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(40 * fontMetrics().averageCharWidth(), 24 * fontMetrics().lineSpacing());

    // Each keystroke in the filter field narrows the shown lines at once.
    connect(filter_, &QLineEdit::textChanged, shown_, &LineFilter::SetText);
    connect(list_, &QListView::doubleClicked, this, &frmParameter::Choose);
    connect(ok, &QPushButton::clicked, this, &frmParameter::Choose);
    list_->setFocus();
}

void frmParameter::Choose() {
    // Cleared so a second press does not add to earlier choices.
    chosen_.clear();
    for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) {
        // Proxy rows differ from list positions while filtering; with the filter "b" over
        // {"a","b","c"}, shown row 0 maps to position 1.
        chosen_.push_back(shown_->mapToSource(index).row());
    }
    // Sorted so the result follows list order, whatever order the lines were clicked in.
    std::sort(chosen_.begin(), chosen_.end());
    accept();
}

std::vector<int> frmParameter::ChosenLines() const {
    // Closing the dialog rejects it, which yields no lines.
    return result() == QDialog::Accepted ? chosen_ : std::vector<int>{};
}

std::vector<int> ChooseLines(Reporter& messages, QWidget* parent, const std::vector<std::string>& lines,
                             bool allowMultiSelection, const std::string& title, const std::string& label) {
    try {
        frmParameter pick(parent, lines, allowMultiSelection, QString::fromStdString(title),
                          QString::fromStdString(label));
        pick.exec();
        return pick.ChosenLines();
    } catch (...) {
        // A failure while building or running the pick list is reported and gives an empty choice.
        ReportMessage(messages, CurrentFailure().description() + " in frmParameter.GetParameterID",
                      MsgBox::Information, "", Level::Error, true);
        return {};
    }
}

int GetParameterID(Reporter& messages, QWidget* parent, std::vector<std::string>& ids,
                   bool allowMultiSelection, const std::string& formTitle, const std::string& lableCaption) {
    std::vector<std::string> chosen;
    for (int line : ChooseLines(messages, parent, ids, allowMultiSelection, formTitle, lableCaption)) {
        chosen.push_back(ids[static_cast<std::size_t>(line)]);
    }
    ids = std::move(chosen);
    return static_cast<int>(ids.size());
}

}  // namespace vld
