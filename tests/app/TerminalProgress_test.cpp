/*
 * TerminalProgress writes one line per finished job and then a summary, taking times from an
 * injected clock. The summary's total time runs from construction to WriteSummary. In the first
 * test that is 100+1240+100+50+100+0 = 1590 ms, shown as 1.6 s. Any job that did not succeed
 * counts as failed, and jobs never finished count as not run against the total in the outcomes.
 */
#include "app/TerminalProgress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vld {
namespace {

using namespace std::chrono_literals;

// A clock that a test moves on by hand.
struct ManualClock {
    std::chrono::steady_clock::time_point now{};
    TerminalProgress::Clock Reader() {
        return [this] { return now; };
    }
};

TEST(TerminalProgressTest, ALinePerJobThenTheSummary) {
    struct Step {
        std::chrono::milliseconds took;
        JobOutcome outcome;
        std::string line;
    };
    // Durations are shown with one decimal: 1240 ms gives "1.2 s". A crash shows its code, and a
    // failure shows a fixed reason.
    const Step steps[] = {
        {1240ms,
         {1, 3, "mid inflow, normal sea", JobResult::Succeeded, 0},
         "job 1/3 mid inflow, normal sea: ok in 1.2 s\n"},
        {50ms,
         {2, 3, "high inflow", JobResult::Crashed, 910},
         "job 2/3 high inflow: crashed with code 910\n"},
        {0ms, {3, 3, "x", JobResult::Failed, 0}, "job 3/3 x: failed: its input files could not be written\n"},
    };
    ManualClock clock;
    std::ostringstream out;
    TerminalProgress progress(out, clock.Reader());
    for (const Step& step : steps) {
        clock.now += 100ms;  // between jobs
        progress.JobStarted(step.outcome.Job);
        clock.now += step.took;
        progress.JobFinished(step.outcome);
        EXPECT_EQ(out.str(), step.line);
        out.str("");
    }
    progress.WriteSummary();
    EXPECT_EQ(out.str(), "3 jobs, 2 failed, total time 1.6 s\n");
}

TEST(TerminalProgressTest, SummaryCountsJobsNotRunAndIsLeftOutWithoutJobs) {
    ManualClock clock;
    std::ostringstream out;
    TerminalProgress progress(out, clock.Reader());
    // With no job finished, the summary writes nothing.
    progress.WriteSummary();
    EXPECT_EQ(out.str(), "");

    progress.JobStarted(1);
    clock.now += 62s;
    progress.JobFinished({1, 1000, "first", JobResult::Crashed, 1});
    out.str("");
    progress.WriteSummary();
    // The outcome says 1000 jobs and one finished, so 999 are not run. The crashed job counts as
    // failed, and 62 s shows as 62.0 s.
    EXPECT_EQ(out.str(), "1000 jobs, 1 failed, 999 not run, total time 62.0 s\n");
}

}  // namespace
}  // namespace vld
