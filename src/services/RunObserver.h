#pragma once

#include <cstdint>
#include <string>

namespace vld {

enum class JobResult {
    Succeeded,
    Crashed,  // a program of the job did not succeed
    Failed,   // the job's input files could not be written
};

// How one job of a run ended.
struct JobOutcome {
    int Job = 0;  // numbered from 1
    int NumberOfJobs = 0;
    std::string JobName;
    JobResult Result = JobResult::Succeeded;
    int ReturnCode = 0;  // of the program that crashed
};

// What a run reports to whoever shows it. Command-line mode uses the null observer (this class as is), or
// progress lines when a person watches it at a terminal; the window overrides what it shows.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void JobStarted(int /*job*/) {}
    virtual void JobCrashed(int /*job*/) {}
    virtual void JobFinished(const JobOutcome& /*outcome*/) {}
    virtual void GridCellText(int /*row*/, int /*column*/, const std::string& /*text*/) {}
    virtual void StatusText(const std::string& /*text*/) {}
    virtual void BusyCursor(bool /*busy*/) {}
    virtual void ProcessPendingEvents() {}
    // The "Simulations Running" notice, shown without blocking while the jobs of a window's run go on.
    virtual void SimulationsRunning(bool /*shown*/) {}
    // The main window's handle, which the simulation program of a window's run gets as its parent.
    virtual std::uintptr_t WindowHandle() const { return 0; }
    // File > Save of the window, when the user agreed to save an unsaved batch before its run. True when
    // the batch was saved; a run never starts on a batch that was not.
    virtual bool SaveBatch() { return false; }
};

}  // namespace vld
