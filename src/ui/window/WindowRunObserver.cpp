/*
 * Passes a run's callbacks on to the main window: cell text and crashed jobs go to the job grid
 * model, and status text goes to the label. The notice and the wait pointer are switched on
 * request. Both calls that pump events flush the grid model first. Saving is done through the
 * function given at construction.
 */
#include "ui/window/WindowRunObserver.h"

#include <QApplication>
#include <QLabel>

#include "ui/grid/JobGridModel.h"

namespace vld {

WindowRunObserver::WindowRunObserver(QWidget& window, QLabel& statusText, JobGridModel& grid, QWidget& notice,
                                     std::function<bool()> saveBatch)
    : window_(window),
      statusText_(statusText),
      grid_(grid),
      notice_(notice),
      saveBatch_(std::move(saveBatch)) {}

WindowRunObserver::~WindowRunObserver() {
    // Gives back the override cursor if the observer goes away while still busy, so the pointer is
    // not left as a wait pointer.
    BusyCursor(false);
}

void WindowRunObserver::JobCrashed(int job) {
    grid_.MarkCrashed(job);
}

void WindowRunObserver::GridCellText(int row, int column, const std::string& text) {
    grid_.SetCellText(row, column, text);
}

void WindowRunObserver::StatusText(const std::string& text) {
    statusText_.setText(QString::fromStdString(text));
}

// The run asks for the wait pointer more often than it gives it back: one pointer while busy.
void WindowRunObserver::BusyCursor(bool busy) {
    // Repeated calls with the same state do nothing, so each setOverrideCursor has exactly one
    // matching restore.
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void WindowRunObserver::ProcessPendingEvents() {
    grid_.Flush();
    QApplication::processEvents();
}

void WindowRunObserver::SimulationsRunning(bool shown) {
    notice_.setVisible(shown);
    if (shown) {
        notice_.raise();
    }
    grid_.Flush();
    QApplication::processEvents();
}

std::uintptr_t WindowRunObserver::WindowHandle() const {
    return static_cast<std::uintptr_t>(window_.winId());
}

bool WindowRunObserver::SaveBatch() {
    // An empty function counts as not saved.
    return saveBatch_ && saveBatch_();
}

}  // namespace vld
