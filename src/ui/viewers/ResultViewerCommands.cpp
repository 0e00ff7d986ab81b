/*
 * Turns the job grid view's current cell and selected blocks into grid addressing and hands them,
 * with the batch's job count, to the map and side-view launch commands. Side-view paths picked in
 * a file dialog are stored in the shared batch and reported through batchChanged_.
 */
#include "ui/viewers/ResultViewerCommands.h"

#include <utility>

#include "app/viewers/MapViewerLaunch.h"
#include "app/viewers/SideViewLaunch.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "ui/grid/JobGridView.h"
#include "ui/viewers/SideViewPathsDialog.h"

namespace vld {

ResultViewerCommands::ResultViewerCommands(AppContext& ctx, JobGridView& grid, QWidget& window,
                                           std::function<void()> batchChanged)
    : QObject(&window), ctx_(ctx), grid_(grid), window_(window), batchChanged_(std::move(batchChanged)) {}

// The view shows grid row r + 1 as its row r: the grid's header row is the view's header.
GridSelection ResultViewerCommands::Selection() const {
    GridSelection selection;
    const QModelIndex current = grid_.currentIndex();
    if (current.isValid()) {
        // Without a current cell, the active row and column keep GridSelection's defaults.
        selection.activeRow = current.row() + 1;
        selection.activeColumn = current.column() + 1;
    }
    for (const QItemSelectionRange& range : grid_.selectionModel()->selection()) {
        selection.blocks.push_back(
            {range.top() + 1, range.left() + 1, range.bottom() + 1, range.right() + 1});
    }
    return selection;
}

void ResultViewerCommands::ShowMaps() {
    ShowResultsInMaps(ctx_,
                      MapViewerJob(Selection(), ctx_.Environment.ShowTablesFlipped, ctx_.Batch.NumberOfJobs));
}

void ResultViewerCommands::ShowSideView() {
    ShowResultsInSideView(ctx_, SideViewJobs(Selection(), ctx_.Batch.NumberOfJobs));
}

void ResultViewerCommands::ShowSideViewFromButton() {
    if (ReportMissingSideViewPaths(ctx_.Messages, ctx_.Batch)) {
        GetSideViewPaths();
    }
    // The side view is shown even when the dialog was cancelled or no paths were chosen.
    ShowSideView();
}

void ResultViewerCommands::GetSideViewPaths() {
    const std::string folder = SideViewPathsFolder(ctx_.Environment.CurrentCase.ProjectDir,
                                                   ctx_.Environment.Maindir, platform::CurrentDirectory());
    std::vector<std::string> paths = ChooseSideViewPaths(&window_, folder);
    // An empty list means Cancel, so the batch and its changed state stay as they were.
    if (paths.empty()) {
        return;
    }
    ctx_.Batch.SideViewPaths = std::move(paths);
    batchChanged_();
}

}  // namespace vld
