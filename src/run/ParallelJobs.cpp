#include "run/ParallelJobs.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "batch/BatchJobs.h"
#include "platform/FileSystem.h"
#include "platform/TerminationSignals.h"
#include "run/AppContext.h"
#include "run/JobRecords.h"
#include "run/WorkerJob.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// An argument as the program runner splits command lines: in quotes when it holds a blank or a quote,
// a quote inside doubled.
std::string Argument(const std::string& text) {
    if (!text.empty() && text.find_first_of(" \t\"") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// Makes a directory current while a worker starts, so its relative paths mean what they meant when the
// run started, and makes the previous one current again.
class StartedIn {
  public:
    explicit StartedIn(const std::string& directory) : previous_(platform::CurrentDirectory()) {
        platform::ChangeDirectory(directory);
    }
    ~StartedIn() { platform::ChangeDirectory(previous_); }
    StartedIn(const StartedIn&) = delete;
    StartedIn& operator=(const StartedIn&) = delete;

  private:
    std::string previous_;
};

}  // namespace

ParallelJobs::ParallelJobs(AppContext& ctx, const BatchDefinition& batch, std::string batchHash,
                           JobEnded ended, platform::ProcessLauncher& launcher)
    : ctx_(ctx),
      batch_(batch),
      batchHash_(std::move(batchHash)),
      ended_(std::move(ended)),
      launcher_(launcher),
      project_(ResolveRelativePath(ctx.Environment.CurrentCase.ProjectDir, ctx.RunStartDirectory)) {}

bool ParallelJobs::Run(const std::vector<int>& jobs) {
    if (jobs.empty()) {
        return true;
    }
    if (!CheckWorkFoldersInProject() ||
        !MakeCopies(std::min(static_cast<std::size_t>(std::max(ctx_.Jobs, 1)), jobs.size()))) {
        return false;
    }
    std::size_t next = 0;
    while (true) {
        for (Worker& worker : workers_) {
            if (worker.job == 0 && next < jobs.size() && !failed_ && platform::TerminationSignal() == 0) {
                Start(worker, jobs[next++]);
            }
        }
        if (running_.empty()) {
            break;
        }
        launcher_.WaitForAny(running_, std::chrono::hours(24));
        if (platform::TerminationSignal() != 0) {
            launcher_.EndAll(running_);  // the workers end their programs and write their lines
        }
        for (Worker& worker : workers_) {
            if (worker.job != 0 && !Running(worker)) {
                Ended(worker);
            }
        }
    }
    if (failed_ || platform::TerminationSignal() != 0) {
        ReportNotRun(jobs, next);
        return false;
    }
    if (!TakeOverLastJobFolders()) {
        return false;
    }
    std::string error;
    RemoveCopies(error);
    return true;
}

// A worker's copy holds the project folder: the job loop's folders must lie inside it to be copied.
bool ParallelJobs::CheckWorkFoldersInProject() {
    for (const std::string& folder : {batch_.CmtWorkDir, batch_.WorkDir}) {
        if (!platform::PathBelow(ResolveRelativePath(folder, ctx_.RunStartDirectory), project_)) {
            Report("Jobs cannot run at once: the work directory " + folder +
                   " is not inside the project folder " + project_ + ", which each worker copies");
            return false;
        }
    }
    return true;
}

// The copies sit beside the project folder, so an input named relative to the case manager's work
// directory ("../../meteo/rain.prn") means the same file from a copy's work directory. All are made
// before any job starts; when one cannot be, none is left behind.
bool ParallelJobs::MakeCopies(std::size_t count) {
    const SplitPathResult project = SplitPath(project_);
    for (std::size_t i = 1; i <= count; ++i) {
        workers_.push_back(
            {JoinPath(project.directory, ".vldbatch-worker" + std::to_string(i) + "-" + project.fileName)});
    }
    std::string error;
    bool made = RemoveCopies(error);
    for (std::size_t i = 0; made && i < workers_.size(); ++i) {
        made = platform::CopyFolderTree(project_, workers_[i].folder, batch_.DataPath, error);
    }
    if (!made) {
        RemoveCopies(error);
        Report("Could not make the copies of the project for the jobs at once beside " + project_ + ": " +
               error);
        workers_.clear();
    }
    return made;
}

bool ParallelJobs::RemoveCopies(std::string& error) {
    bool removed = true;
    for (const Worker& worker : workers_) {
        std::string reason;
        if (!platform::RemoveFolderTree(worker.folder, reason)) {
            removed = false;
            error = reason;
        }
    }
    return removed;
}

bool ParallelJobs::Start(Worker& worker, int job) {
    JobRecord::Remove(batch_.DataPath, job);
    platform::RemoveFile(WorkerDiagnosticsFile(worker.folder));
    ctx_.Observer->JobStarted(job);
    platform::Process process;
    std::string error;
    bool started = false;
    {
        const StartedIn startDirectory(ctx_.RunStartDirectory);
        started = launcher_.Start(CommandLine(worker, job), 0, process, error);
    }
    if (!started) {
        Report("Could not start the worker of job " + std::to_string(job) + ": " + error);
        failed_ = true;
        ended_(job, JobResult::Crashed);
        return false;
    }
    worker.job = job;
    worker.process = process.id;
    running_.push_back(process);
    return true;
}

// The worker runs the batch's own ini and batch file, with the options of this run that change a job.
std::string ParallelJobs::CommandLine(const Worker& worker, int job) const {
    std::string line = Argument(platform::ExecutablePath()) + " " + Argument(ctx_.ProgramIniFile) +
                       " /batch " + Argument(batch_.BatchFile);
    if (ctx_.NoDebugOption) {
        line += " /nodebug";
    }
    if (!ctx_.RtcRuntimeConfigFile.empty()) {
        line += " /rtcRuntimeConfigfile " + Argument(ctx_.RtcRuntimeConfigFile);
    }
    if (ctx_.JobTimeout.count() > 0) {
        line += " --job-timeout " + std::to_string(ctx_.JobTimeout.count());
    }
    return line + " --worker-job " + std::to_string(job) + " --worker-folder " + Argument(worker.folder);
}

bool ParallelJobs::Running(const Worker& worker) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const platform::Process& process) { return process.id == worker.process; });
}

// The job's lines join the run's diagnostics file together; its record tells whether it succeeded.
void ParallelJobs::Ended(Worker& worker) {
    const int job = std::exchange(worker.job, 0);
    const std::string lines = WorkerDiagnosticsFile(worker.folder);
    if (ctx_.Messages.Diagnostics && platform::IsRegularFile(lines)) {
        bool errorsFound = false;
        ctx_.Messages.Diagnostics->AppendFile(lines, errorsFound);
        ctx_.Messages.Diagnostics->Flush();
    }
    const bool succeeded = JobRecord::Find(batch_.DataPath, job, batchHash_) == JobRecord::State::Present;
    if (!succeeded) {
        failed_ = true;
        ctx_.Observer->JobCrashed(job);
        Report("Job " + std::to_string(job) + " did not finish: its worker left no record of its values");
    }
    if (succeeded && job == batch_.NumberOfJobs) {
        lastJobWorker_ = &worker;
    }
    ended_(job, succeeded ? JobResult::Succeeded : JobResult::Crashed);
}

void ParallelJobs::ReportNotRun(const std::vector<int>& jobs, std::size_t firstNotRun) {
    if (firstNotRun >= jobs.size()) {
        return;
    }
    std::string list;
    for (std::size_t i = firstNotRun; i < jobs.size(); ++i) {
        list += (list.empty() ? "" : ", ") + std::to_string(jobs[i]);
    }
    Report("These jobs did not run because an earlier job failed: " + list);
}

// Post-processing and the exports read what the last job left in the work folders.
bool ParallelJobs::TakeOverLastJobFolders() {
    if (lastJobWorker_ == nullptr) {
        return true;  // the last job was finished by an earlier run
    }
    const std::string& copy = lastJobWorker_->folder;
    for (const std::string& folder : {batch_.CmtWorkDir, batch_.WorkDir}) {
        const std::string own = ResolveRelativePath(folder, ctx_.RunStartDirectory);
        const std::string below = platform::PathBelow(own, project_).value_or("");
        std::string error;
        if (!platform::CopyFolderTree(JoinPath(copy, below), own, "", error)) {
            Report("Could not take over the files the last job left in " + own + ": " + error);
            return false;
        }
    }
    return true;
}

void ParallelJobs::Report(const std::string& text) {
    ReportMessage(ctx_.Messages, text, MsgBox::Critical, "", Level::Error, true);
}

}  // namespace vld
