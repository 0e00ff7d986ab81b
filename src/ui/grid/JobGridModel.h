#pragma once

#include <QAbstractTableModel>

#include "run/JobGrid.h"

namespace vld {

struct Reporter;

// The job grid as a Qt table: the grid's header row and column become the view's headers. Cell texts
// that a run or a load of results sends are taken at once and shown together at the next Flush, so a
// million of them cost one repaint.
class JobGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit JobGridModel(Reporter& messages, QObject* parent = nullptr);

    void Rebuild(BatchDefinition& batch, bool flipped);
    void Flip();
    void Clear();
    const JobGrid& Grid() const { return grid_; }

    // Grid addressing of the run: row and column 0 are the headers.
    void SetCellText(int row, int column, const std::string& text);
    void MarkCrashed(int job);
    void Flush();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void jobNameEdited();

  private:
    template <typename Change>
    void Reset(Change change);
    void FlushSoon();

    Reporter& messages_;
    JobGrid grid_;
    bool pending_ = false;
};

}  // namespace vld
