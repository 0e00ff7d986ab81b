#pragma once

#include <functional>

#include "services/RunObserver.h"

class QLabel;
class QWidget;

namespace vld {

class JobGridModel;

// What a run shows in the main window: the status text, the wait pointer, the "Simulations Running"
// notice, red rows of crashed jobs and result cells; it lets the window repaint between waits.
class WindowRunObserver : public RunObserver {
  public:
    WindowRunObserver(QWidget& window, QLabel& statusText, JobGridModel& grid, QWidget& notice,
                      std::function<bool()> saveBatch);
    ~WindowRunObserver() override;
    WindowRunObserver(const WindowRunObserver&) = delete;
    WindowRunObserver& operator=(const WindowRunObserver&) = delete;

    void JobCrashed(int job) override;
    void GridCellText(int row, int column, const std::string& text) override;
    void StatusText(const std::string& text) override;
    void BusyCursor(bool busy) override;
    void ProcessPendingEvents() override;
    void SimulationsRunning(bool shown) override;
    std::uintptr_t WindowHandle() const override;
    bool SaveBatch() override;

  private:
    QWidget& window_;
    QLabel& statusText_;
    JobGridModel& grid_;
    QWidget& notice_;
    std::function<bool()> saveBatch_;
    bool busy_ = false;
};

}  // namespace vld
