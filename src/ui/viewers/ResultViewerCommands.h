#pragma once

#include <QObject>
#include <functional>

#include "app/viewers/ViewerSelection.h"

namespace vld {

struct AppContext;
class JobGridView;

// The window side of the map viewer and the side view: takes the job grid's active cell and selection
// to the core commands, and asks for side-view paths. Owned by the window it is made for.
class ResultViewerCommands : public QObject {
    Q_OBJECT
  public:
    // batchChanged is called when the command changed the batch (new side-view paths).
    ResultViewerCommands(AppContext& ctx, JobGridView& grid, QWidget& window,
                         std::function<void()> batchChanged);

    // "Results in &Maps" and "&Maps": the job of the active row (column, with flipped tables).
    void ShowMaps();
    // "Results in &SideView": the jobs of the selection.
    void ShowSideView();
    // "&Sideview": without side-view paths, the note and the dialog first; then the side view.
    void ShowSideViewFromButton();
    // Tools > "Get SideView &Paths": the chosen files become the batch's side-view paths; Cancel
    // changes nothing.
    void GetSideViewPaths();

    // The grid's active cell and selected blocks, in grid addressing.
    GridSelection Selection() const;

  private:
    AppContext& ctx_;
    JobGridView& grid_;
    QWidget& window_;
    std::function<void()> batchChanged_;
};

}  // namespace vld
