/*
 * A table view for the job grid model that sizes its headers and columns from the grid's widths in
 * characters and paints the grid's corner title into the table's corner button. It also copies the
 * selection as text and counts the jobs a selection touches. SetGridModel must come before
 * ApplyLayout, SelectedJobCount and WholeJobsSelected, which read the grid through gridModel_.
 */
#include "ui/grid/JobGridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ui/grid/JobGridModel.h"

namespace vld {

JobGridView::JobGridView(QWidget* parent) : QTableView(parent) {
    setObjectName("grdJobs");
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows of one height, so a grid of a hundred thousand jobs scrolls without measuring them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultSectionSize(CharacterWidth(10));
    // The table's corner button is its QAbstractButton child; filtering its events lets
    // eventFilter paint over it.
    if (auto* corner = findChild<QAbstractButton*>()) {
        corner->installEventFilter(this);
    }
}

void JobGridView::SetGridModel(JobGridModel* model) {
    gridModel_ = model;
    setModel(model);
}

int JobGridView::CharacterWidth(int characters) const {
    // Eight pixels of padding go on top of the text: with an average of 7 pixels, 10 characters
    // give 78.
    return characters * fontMetrics().averageCharWidth() + 8;
}

void JobGridView::ApplyLayout() {
    const JobGrid& grid = gridModel_->Grid();
    verticalHeader()->setFixedWidth(CharacterWidth(grid.WidthInCharacters(0)));
    horizontalHeader()->setDefaultSectionSize(CharacterWidth(JobGrid::kDefaultWidth));
    // Without flipping only the few lane columns have widths of their own; flipped, only column 1.
    const int sized = grid.Flipped() ? std::min(model()->columnCount(), 1) : model()->columnCount();
    for (int column = 0; column < sized; ++column) {
        // View column c is grid column c + 1, since grid column 0 is the vertical header.
        horizontalHeader()->resizeSection(column, CharacterWidth(grid.WidthInCharacters(column + 1)));
    }
}

QString JobGridView::SelectedText() const {
    // Nested maps sort rows and columns ascending, whatever order the selection lists its cells
    // in; each line holds only its row's selected cells, and an empty selection gives an empty
    // string.
    std::map<int, std::map<int, QString>> cells;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        cells[index.row()][index.column()] = index.data().toString();
    }
    QStringList lines;
    for (const auto& [row, columns] : cells) {
        QStringList texts;
        for (const auto& [column, text] : columns) {
            texts << text;
        }
        lines << texts.join('\t');
    }
    return lines.join('\n');
}

// Counted over the selection's blocks, never its cells, so a selection of all jobs stays cheap.
int JobGridView::SelectedJobCount() const {
    const bool flipped = gridModel_->Grid().Flipped();
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // A job is a row, or a column when flipped; each block gives its span of jobs.
        spans.emplace_back(flipped ? range.left() : range.top(), flipped ? range.right() : range.bottom());
    }
    std::sort(spans.begin(), spans.end());
    int count = 0;
    int counted = -1;  // the last job counted, 0-based
    for (const auto& [first, last] : spans) {
        // Only the part past the last job counted adds: spans (0,4), (2,6), (10,10) add 5, then 2
        // for jobs 5 and 6, then 1, making 8.
        count += std::max(0, last - std::max(first, counted + 1) + 1);
        counted = std::max(counted, last);
    }
    return count;
}

bool JobGridView::WholeJobsSelected() const {
    // selectedRows and selectedColumns list only rows or columns selected end to end.
    return gridModel_->Grid().Flipped() ? !selectionModel()->selectedColumns().isEmpty()
                                        : !selectionModel()->selectedRows().isEmpty();
}

void JobGridView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        // The copy key is handled here and not passed on to the table.
        return;
    }
    QTableView::keyPressEvent(event);
}

// The corner button draws an empty header section; this one carries the header column's title.
bool JobGridView::eventFilter(QObject* watched, QEvent* event) {
    auto* corner = qobject_cast<QAbstractButton*>(watched);
    if (corner == nullptr || event->type() != QEvent::Paint || gridModel_ == nullptr) {
        return QTableView::eventFilter(watched, event);
    }
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = QString::fromStdString(gridModel_->Grid().Text(0, 0));
    option.textAlignment = Qt::AlignCenter;
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
    // Returning true keeps the button from painting its own empty section over this one.
    return true;
}

}  // namespace vld
