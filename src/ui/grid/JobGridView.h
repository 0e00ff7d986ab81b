#pragma once

#include <QTableView>

namespace vld {

class JobGridModel;

// The view of the job grid: column widths in characters of its font, so it reads the same at any
// display scale; "Job ID" in the corner; Ctrl+C copies the selected cells as tab-separated lines.
class JobGridView : public QTableView {
    Q_OBJECT
  public:
    explicit JobGridView(QWidget* parent = nullptr);

    void SetGridModel(JobGridModel* model);
    // Applies the grid's widths after a rebuild or a flip.
    void ApplyLayout();
    // The selected cells as text: a line per row, cells separated by tabs.
    QString SelectedText() const;
    // How many jobs have a selected cell, and whether whole jobs (rows, columns when flipped) are
    // selected.
    int SelectedJobCount() const;
    bool WholeJobsSelected() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int CharacterWidth(int characters) const;

    JobGridModel* gridModel_ = nullptr;
};

}  // namespace vld
