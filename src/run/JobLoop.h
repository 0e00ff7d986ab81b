#pragma once

#include <string>
#include <vector>

#include "run/JobLoopSteps.h"
#include "services/RunObserver.h"
#include "services/ShellTask.h"

namespace vld {

struct AppContext;
struct BatchDefinition;

// Runs the jobs of a batch one after the other in the case manager's work directory (the current
// directory): pre-processing, then per job the input update, the case manager's replace call, the
// simulation, an optional OpenMI run, the results and the stored work directory; then post-processing
// and the PI exports. True when the loop ran to its end, also when the user stopped it after a crash;
// false when a job failed in command-line mode or an unexpected failure occurred.
bool RunBatch(AppContext& ctx, BatchDefinition& batch, const JobLoopSteps& steps);

// One run of the job loop.
class JobLoop {
  public:
    JobLoop(AppContext& ctx, BatchDefinition& batch, const JobLoopSteps& steps)
        : ctx_(ctx), batch_(batch), steps_(steps) {}

    bool Run();
    // A worker's jobs (WorkerJob.h), in job order: PrepareWorker once, then RunOneJob per job. No pre- or
    // post-processing, no exports, no records of other jobs touched. afterPreviousJob tells that this
    // worker ran job - 1 itself, so its copy already holds what that job's input update left. True when
    // the job succeeded.
    void PrepareWorker();
    bool RunOneJob(int job, bool afterPreviousJob);

  private:
    enum class JobEnd {
        Next,  // go on with the next job
        Fail,  // the run ends with false
    };

    void ReplayInputUpdate(int job);
    bool PrepareRecords();
    bool TakeRecord(int job);
    bool LoadRecord(int job);
    void NoteTakenFromRecord(int job);
    // Several jobs at once (ParallelJobs.h); the batch then takes every job's values from its record.
    bool RunsJobsAtOnce() const;
    JobEnd RunInWorkers();
    JobEnd RunOneAfterTheOther();
    void LoadRRListsForRun();
    void WriteRecord(int job);
    void PreProcess();
    JobEnd RunJob(int job);
    bool UpdateInputs(int job);
    void TakePeriodFromRainEvent();
    bool Simulate(int job);
    std::string RemoveEarlierResults();
    bool RunReplaceCall();
    void AskSimulatorNotToWaitOnQuestions();
    void RunSimulationCall(int job);
    void RunTask(const std::string& commandLine, int showMode, const std::string& returnCodeFile);
    bool OpenMiRun();
    bool OpenMiDiagnosticsAccepted();
    JobEnd Crash(int job);
    JobEnd ResultsFailure(int job, const std::string& text);
    // Tells the observer how the job ended.
    void Finished(int job, JobResult result);
    void Collect(int job);
    void StoreJob(int job);
    bool Finish();
    void TakeStateTimeFromOutputs();
    void Export();
    // A line of the diagnostics file, when there is one.
    void Note(int level, const std::string& text, bool flush = true);
    void FollowNoDebugOption();

    AppContext& ctx_;
    BatchDefinition& batch_;
    const JobLoopSteps& steps_;
    std::vector<ShellTask> tasks_{1};  // one task, reused for every program started
    int showMode_ = 0;
    bool stopRequested_ = false;
    bool storeFailed_ = false;
    bool periodKnown_ = false;
    bool debugSilenced_ = false;            // after a failed input update, for the rest of the run
    std::vector<std::string> resultFiles_;  // what the job's simulation must write
    std::string batchHash_;                 // of the batch file, in the job records
};

}  // namespace vld
