/*
 * Presents the run's job grid to Qt views. Grid row and column 0 become the view's headers, so
 * every view index sits one below its grid address. Rebuild, flip and clear go through a model
 * reset. Cell texts and crash marks change the grid at once and only queue a repaint, and the
 * pending_ flag folds a burst of them into one dataChanged over the whole table.
 */
#include "ui/grid/JobGridModel.h"

#include <QBrush>
#include <QTimer>

namespace vld {

JobGridModel::JobGridModel(Reporter& messages, QObject* parent)
    : QAbstractTableModel(parent), messages_(messages) {}

template <typename Change>
void JobGridModel::Reset(Change change) {
    beginResetModel();
    change();
    // endResetModel makes views fetch everything anew, so a repaint still queued would only repeat
    // that; clearing the flag lets the queued Flush return early.
    pending_ = false;
    endResetModel();
}

void JobGridModel::Rebuild(BatchDefinition& batch, bool flipped) {
    Reset([&] { grid_.Rebuild(messages_, batch, flipped); });
}

void JobGridModel::Flip() {
    Reset([&] { grid_.Flip(messages_); });
}

void JobGridModel::Clear() {
    Reset([&] { grid_.Clear(); });
}

void JobGridModel::SetCellText(int row, int column, const std::string& text) {
    grid_.SetText(row, column, text);
    FlushSoon();
}

void JobGridModel::MarkCrashed(int job) {
    grid_.MarkCrashed(job);
    FlushSoon();
}

void JobGridModel::FlushSoon() {
    if (!pending_) {
        pending_ = true;
        // A zero-time single shot runs Flush from the event loop once the current burst of calls
        // is over; pending_ keeps further calls from queuing more.
        QTimer::singleShot(0, this, &JobGridModel::Flush);
    }
}

// One change of everything: a view repaints only the cells it shows.
void JobGridModel::Flush() {
    if (!pending_) {
        return;
    }
    pending_ = false;
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int JobGridModel::rowCount(const QModelIndex& parent) const {
    // The grid's header row is not a view row: a grid of 5 rows shows 4, and an empty grid shows 0
    // instead of -1.
    return parent.isValid() || grid_.Rows() == 0 ? 0 : grid_.Rows() - 1;
}

int JobGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || grid_.Columns() == 0 ? 0 : grid_.Columns() - 1;
}

QVariant JobGridModel::data(const QModelIndex& index, int role) const {
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return QString::fromStdString(grid_.Text(row, column));
    }
    if (role == Qt::BackgroundRole && grid_.Crashed(grid_.JobOf(row, column))) {
        return QBrush(Qt::red);
    }
    return {};
}

QVariant JobGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const std::string text =
        orientation == Qt::Horizontal ? grid_.Text(0, section + 1) : grid_.Text(section + 1, 0);
    return QString::fromStdString(text);
}

Qt::ItemFlags JobGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (grid_.Editable(index.row() + 1, index.column() + 1)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool JobGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !grid_.Editable(index.row() + 1, index.column() + 1)) {
        return false;
    }
    // True is returned for any edit to an editable cell; the signals go out only when SetJobName
    // reports true.
    if (grid_.SetJobName(index.row() + 1, index.column() + 1, value.toString().toStdString())) {
        emit dataChanged(index, index);
        emit jobNameEdited();
    }
    return true;
}

}  // namespace vld
