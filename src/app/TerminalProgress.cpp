/*
 * Reports a command-line run to a stream as a run observer, with one line for each finished job
 * and a closing summary. All times come from the injected clock. The constructor takes the program
 * start from it, JobStarted records a job's start, and JobFinished measures from that record, so
 * each JobFinished needs a JobStarted before it. The counters that JobFinished updates are what
 * WriteSummary prints.
 */
#include "app/TerminalProgress.h"

#include <charconv>
#include <ostream>
#include <string>
#include <utility>

namespace vld {

namespace {

// Seconds with one decimal and a point, whatever the locale.
std::string Seconds(std::chrono::steady_clock::duration elapsed) {
    char text[32];
    const double seconds = std::chrono::duration<double>(elapsed).count();
    // to_chars in fixed format with precision 1 ignores the locale, so an elapsed 1.234 s is
    // written as "1.2" with a point.
    const auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 1).ptr;
    return std::string(text, end) + " s";
}

std::string Ending(const JobOutcome& outcome, const std::string& took) {
    switch (outcome.Result) {
        case JobResult::Succeeded:
            return "ok in " + took;
        case JobResult::Crashed:
            return "crashed with code " + std::to_string(outcome.ReturnCode);
        case JobResult::Failed:
            return "failed: its input files could not be written";
    }
    return "";
}

}  // namespace

TerminalProgress::TerminalProgress(std::ostream& out, Clock clock)
    : out_(out), clock_(std::move(clock)), programStart_(clock_()) {}

void TerminalProgress::JobStarted(int /*job*/) {
    jobStart_ = clock_();
}

void TerminalProgress::JobFinished(const JobOutcome& outcome) {
    // The total is taken from the latest outcome. If it says 8 jobs and only 5 have ended, the
    // summary adds "3 not run".
    numberOfJobs_ = outcome.NumberOfJobs;
    ++jobsEnded_;
    jobsFailed_ += outcome.Result == JobResult::Succeeded ? 0 : 1;
    out_ << "job " << outcome.Job << '/' << outcome.NumberOfJobs << ' ' << outcome.JobName << ": "
         << Ending(outcome, Seconds(clock_() - jobStart_)) << std::endl;
}

void TerminalProgress::WriteSummary() {
    if (jobsEnded_ == 0) {
        return;
    }
    out_ << numberOfJobs_ << (numberOfJobs_ == 1 ? " job, " : " jobs, ") << jobsFailed_ << " failed, ";
    if (jobsEnded_ < numberOfJobs_) {
        out_ << numberOfJobs_ - jobsEnded_ << " not run, ";
    }
    out_ << "total time " << Seconds(clock_() - programStart_) << std::endl;
}

}  // namespace vld
