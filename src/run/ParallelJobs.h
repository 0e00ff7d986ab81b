#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/LineChannel.h"
#include "platform/Process.h"
#include "services/RunObserver.h"

namespace vld {

struct AppContext;
struct BatchDefinition;

// The owner's side of a run with several jobs at once. Each worker is this program started once in
// command-line mode ("--worker-channel NUMBER --worker-folder FOLDER", WorkerJob.h) in its own copy of
// the project folder, made once per worker after the files were prepared, as the hidden folder
// ".vldbatch-worker1-<project folder name>" (2, 3, ...) beside the project folder. The owner hands out
// the jobs in job order over each worker's channel, one at a time; when a worker answers, it gathers the
// job's diagnostics lines into its own file, in the order jobs end, and knows the job succeeded by its
// record (JobRecords.h), from which it later takes the job's values. A worker that ends without
// answering leaves its job without a record. After the first job that fails no job starts; the running
// ones finish. The copies are removed when every job succeeded and kept for a look otherwise.
class ParallelJobs {
  public:
    using JobEnded = std::function<void(int job, JobResult result)>;

    ParallelJobs(AppContext& ctx, const BatchDefinition& batch, std::string batchHash, JobEnded ended,
                 platform::ProcessLauncher& launcher = platform::SystemProcessLauncher());

    // Runs the jobs, in this order, with up to ctx.Jobs workers. True when every job left its record;
    // then the case manager's work directory and the work directory hold the files the worker of the
    // batch's last job left there, as after a run with one job at a time.
    bool Run(const std::vector<int>& jobs);

  private:
    struct Worker {
        std::string folder;  // the project copy, which also holds the diagnostics file of its current job
        platform::LineChannel channel;
        int job = 0;        // 0 while idle
        bool gone = false;  // the worker ended or cannot be reached: it takes no more jobs
    };

    bool CheckWorkFoldersInProject();
    bool MakeCopies(std::size_t count);
    // False, with error set, when a copy stays.
    bool RemoveCopies(std::string& error);
    bool StartWorkers();
    std::string CommandLine(const Worker& worker) const;
    void HandOut(Worker& worker, int job);
    void WaitForAnswers();
    void Ended(Worker& worker);
    // Closes the channels, on which the workers end, and waits for them.
    void StopWorkers();
    void ReportNotRun(const std::vector<int>& jobs, std::size_t firstNotRun);
    bool TakeOverLastJobFolders();
    void Report(const std::string& text);

    AppContext& ctx_;
    const BatchDefinition& batch_;
    const std::string batchHash_;
    const JobEnded ended_;
    platform::ProcessLauncher& launcher_;
    std::string project_;  // the project folder, absolute
    std::vector<Worker> workers_;
    std::vector<platform::Process> running_;  // the workers not yet ended
    const Worker* lastJobWorker_ = nullptr;   // the worker that ran the batch's last job
    bool failed_ = false;
};

}  // namespace vld
