#pragma once

#include <cstdint>
#include <string>

namespace vld {

// What a run reports to whoever shows it. Command-line mode uses the null observer (this class as is);
// the window overrides what it shows.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void JobStarted(int /*job*/) {}
    virtual void JobCrashed(int /*job*/) {}
    virtual void GridCellText(int /*row*/, int /*column*/, const std::string& /*text*/) {}
    virtual void StatusText(const std::string& /*text*/) {}
    virtual void BusyCursor(bool /*busy*/) {}
    virtual void ProcessPendingEvents() {}
    // The "Simulations Running" notice, shown without blocking while the jobs of a window's run go on.
    virtual void SimulationsRunning(bool /*shown*/) {}
    // The main window's handle, which the simulation program of a window's run gets as its parent.
    virtual std::uintptr_t WindowHandle() const { return 0; }
    // File > Save of the window, when the user agreed to save an unsaved batch before its run.
    virtual void SaveBatch() {}
};

}  // namespace vld
