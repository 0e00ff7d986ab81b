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

// How long a worker whose channel was closed may take to end before it is ended.
constexpr std::chrono::seconds kWorkerEnd{10};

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
    for (bool busy = StartWorkers(); busy;) {
        for (Worker& worker : workers_) {
            if (worker.job == 0 && !worker.gone && next < jobs.size() && !failed_ &&
                platform::TerminationSignal() == 0) {
                HandOut(worker, jobs[next++]);
            }
        }
        busy = std::any_of(workers_.begin(), workers_.end(),
                           [](const Worker& worker) { return worker.job != 0; });
        if (busy) {
            WaitForAnswers();
        }
    }
    StopWorkers();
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
        workers_.emplace_back().folder =
            JoinPath(project.directory, ".vldbatch-worker" + std::to_string(i) + "-" + project.fileName);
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

// Every worker starts before the first job is handed out, so no job waits for a start.
bool ParallelJobs::StartWorkers() {
    const StartedIn startDirectory(ctx_.RunStartDirectory);
    for (std::size_t i = 0; i < workers_.size(); ++i) {
        Worker& worker = workers_[i];
        platform::Process process;
        std::string error;
        // The channel's other end goes to this worker only: it is closed here before the next start.
        const bool started =
            worker.channel.Open(error) && launcher_.Start(CommandLine(worker), 0, process, error);
        worker.channel.CloseOtherEnd();
        if (!started) {
            Report("Could not start worker " + std::to_string(i + 1) + " of the jobs at once: " + error);
            failed_ = true;
            return false;
        }
        running_.push_back(process);
    }
    return true;
}

// The worker runs the batch's own ini and batch file, with the options of this run that change a job.
std::string ParallelJobs::CommandLine(const Worker& worker) const {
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
    return line + " --worker-channel " + std::to_string(worker.channel.OtherEnd()) + " --worker-folder " +
           Argument(worker.folder);
}

void ParallelJobs::HandOut(Worker& worker, int job) {
    JobRecord::Remove(batch_.DataPath, job);
    ctx_.Observer->JobStarted(job);
    worker.job = job;
    if (!worker.channel.Send(std::to_string(job))) {
        Ended(worker);  // the worker is gone: the job has no record
    }
}

void ParallelJobs::WaitForAnswers() {
    std::vector<Worker*> busy;
    std::vector<const platform::LineChannel*> channels;
    for (Worker& worker : workers_) {
        if (worker.job != 0) {
            busy.push_back(&worker);
            channels.push_back(&worker.channel);
        }
    }
    const std::vector<std::size_t> ready = platform::WaitForReadyChannels(channels, std::chrono::hours(24));
    if (platform::TerminationSignal() != 0) {
        // The workers end their programs, answer with their lines written and end.
        launcher_.EndAll(running_);
        for (Worker* worker : busy) {
            Ended(*worker);
        }
        return;
    }
    for (const std::size_t i : ready) {
        Ended(*busy[i]);
    }
}

// The job's lines join the run's diagnostics file together; its record tells whether it succeeded,
// whatever the worker answered.
void ParallelJobs::Ended(Worker& worker) {
    std::string answer;
    worker.gone = worker.gone || !worker.channel.Receive(answer);
    const int job = std::exchange(worker.job, 0);
    const std::string lines = WorkerDiagnosticsFile(worker.folder);
    if (ctx_.Messages.Diagnostics && platform::IsRegularFile(lines)) {
        bool errorsFound = false;
        ctx_.Messages.Diagnostics->AppendFile(lines, errorsFound);
        ctx_.Messages.Diagnostics->Flush();
    }
    platform::RemoveFile(lines);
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

void ParallelJobs::StopWorkers() {
    for (Worker& worker : workers_) {
        worker.channel.Close();
    }
    if (!launcher_.WaitForAll(running_, kWorkerEnd)) {
        launcher_.EndAll(running_);
    }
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
