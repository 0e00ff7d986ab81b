#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>

#include "services/RunObserver.h"

namespace vld {

// The progress of a command-line run for a person watching it at a terminal: a line per job as it
// ends, then a summary. A run whose standard error goes to a file or a program does not get it, so the
// logs of the forecasting system stay as they are.
class TerminalProgress : public RunObserver {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit TerminalProgress(std::ostream& out, Clock clock = std::chrono::steady_clock::now);

    void JobStarted(int job) override;
    void JobFinished(const JobOutcome& outcome) override;

    // The number of jobs, how many failed or did not run, and the time since the start; nothing when no
    // job ran.
    void WriteSummary();

  private:
    std::ostream& out_;
    Clock clock_;
    std::chrono::steady_clock::time_point programStart_;
    std::chrono::steady_clock::time_point jobStart_;
    int numberOfJobs_ = 0;
    int jobsEnded_ = 0;
    int jobsFailed_ = 0;
};

}  // namespace vld
