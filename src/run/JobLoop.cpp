#include "run/JobLoop.h"

#include "base/PathUtilities.h"
#include "batch/BatchJobs.h"
#include "modelinput/RRDefinitionLists.h"
#include "platform/FileSystem.h"
#include "platform/TerminationSignals.h"
#include "run/AppContext.h"
#include "run/JobRecords.h"
#include "run/LargeBalanceError.h"
#include "run/OpenMiFiles.h"
#include "run/ParallelJobs.h"
#include "run/ProcessingActivities.h"
#include "run/ResultFilePaths.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"
#include "services/ReportMessage.h"
#include "services/RunShell.h"

namespace vld {

namespace {

constexpr int kShowMinimised = 6;

// A termination signal came: the run stops where it is, without further jobs or post-processing; the
// start routine reports it.
bool AskedToEnd() {
    return platform::TerminationSignal() != 0;
}

void Report(AppContext& ctx, const std::string& text, int icon, int level) {
    ReportMessage(ctx.Messages, text, icon, "", level, true);
}

}  // namespace

bool RunBatch(AppContext& ctx, BatchDefinition& batch, const JobLoopSteps& steps) {
    try {
        return JobLoop(ctx, batch, steps).Run();
    } catch (...) {
        if (!ctx.Messages.BatchMode) {
            ctx.Observer->SimulationsRunning(false);
        }
        Report(ctx, ProcedureErrorText(CurrentFailure(), "Module mod_Batch.RunBatch"), MsgBox::Information,
               Level::Info);
        ctx.Observer->BusyCursor(false);
        return false;
    }
}

bool JobLoop::Run() {
    ctx_.Observer->BusyCursor(true);
    ctx_.RainEvent = {};  // an event of an earlier run never gives this run's period
    FollowNoDebugOption();
    if (ctx_.PostMode) {
        Collect(1);
        StoreJob(1);
        return Finish();
    }
    if (!PrepareRecords()) {
        ctx_.Observer->BusyCursor(false);
        return false;
    }
    PreProcess();
    const JobEnd end = RunsJobsAtOnce() ? RunInWorkers() : RunOneAfterTheOther();
    if (end == JobEnd::Fail || AskedToEnd()) {
        ctx_.Observer->BusyCursor(false);
        return false;
    }
    return Finish();
}

// A fresh run starts without the records of an earlier one, so a later resume never takes a job this
// run did not finish. A resumed run goes on only with records of the same batch file.
bool JobLoop::PrepareRecords() {
    batchHash_ = JobRecord::BatchFileHash(batch_.BatchFile);
    for (int job = 1; job <= batch_.NumberOfJobs; ++job) {
        if (!ctx_.Resume) {
            JobRecord::Remove(batch_.DataPath, job);
        } else if (JobRecord::Find(batch_.DataPath, job, batchHash_) == JobRecord::State::OtherBatch) {
            Report(ctx_,
                   "Cannot resume: job " + std::to_string(job) +
                       " was recorded with another batch file than " + batch_.BatchFile +
                       ", which has changed since. Run it without --resume to start over.",
                   MsgBox::Critical, Level::Error);
            return false;
        }
    }
    return true;
}

JobLoop::JobEnd JobLoop::RunOneAfterTheOther() {
    JobEnd end = JobEnd::Next;
    for (int job = 1; job <= batch_.NumberOfJobs && !stopRequested_ && end == JobEnd::Next && !AskedToEnd();
         ++job) {
        end = RunJob(job);
    }
    return end;
}

void JobLoop::PrepareWorker() {
    FollowNoDebugOption();
    batchHash_ = JobRecord::BatchFileHash(batch_.BatchFile);
    LoadRRListsForRun();
}

bool JobLoop::RunOneJob(int job, bool afterPreviousJob) {
    ctx_.RainEvent = {};
    if (job > 1 && !afterPreviousJob) {
        ReplayInputUpdate(job - 1);
    }
    const JobEnd end = RunJob(job);
    ctx_.Observer->BusyCursor(false);
    return end == JobEnd::Next && !AskedToEnd();
}

// A job's input update rewrites the work directory's files from what the job before it left there (a
// file a writer touched is written in its own layout). So a worker first brings its copy to that state
// with the previous job's update; that update's lines go to a file of their own in the copy, as the
// previous job reports its own run.
void JobLoop::ReplayInputUpdate(int job) {
    std::unique_ptr<clsXMLFloxDiagnostics> jobLines = std::move(ctx_.Messages.Diagnostics);
    const bool errorReported = ctx_.Messages.ErrorReported;
    ctx_.Messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx_.Messages);
    if (ctx_.Messages.Diagnostics->Start(JoinPath(ctx_.WorkerFolder, "vldbatch_previous_job.xml"), true)) {
        UpdateInputs(job);
        ctx_.Messages.Diagnostics->Flush();
    }
    ctx_.Messages.Diagnostics = std::move(jobLines);
    ctx_.Messages.ErrorReported = errorReported;
    ctx_.RainEvent = {};
}

// A job an interrupted run finished keeps its values and its store folder.
bool JobLoop::TakeRecord(int job) {
    if (!ctx_.Resume || JobRecord::Find(batch_.DataPath, job, batchHash_) != JobRecord::State::Present ||
        !LoadRecord(job)) {
        return false;
    }
    NoteTakenFromRecord(job);
    return true;
}

bool JobLoop::LoadRecord(int job) {
    std::optional<JobRecord::SimulatedPeriod> period;
    if (!JobRecord::Load(batch_, job, period)) {
        return false;
    }
    // The run's period is the last job's, as when it ran here.
    periodKnown_ = period.has_value();
    if (period) {
        batch_.StartTime = period->start;
        batch_.EndTime = period->end;
    }
    if (batch_.StoreDir[job].empty()) {
        batch_.StoreDir.Set(job, DefaultStoreDir(batch_.DataPath, job));
    }
    return true;
}

void JobLoop::NoteTakenFromRecord(int job) {
    Note(Level::Info, "Job nr. " + std::to_string(job) +
                          " was finished by an earlier run: its values are taken from "
                          "its record");
    Finished(job, JobResult::Succeeded);
}

// The window's run keeps to one job at a time: its crash question decides per job whether the run goes on.
bool JobLoop::RunsJobsAtOnce() const {
    return ctx_.Jobs > 1 && ctx_.Messages.BatchMode && batch_.NumberOfJobs > 1;
}

// The workers leave every job's values in its record; they are taken in job order, so the batch holds
// what a run with one job at a time would have collected.
JobLoop::JobEnd JobLoop::RunInWorkers() {
    std::vector<int> jobs;
    for (int job = 1; job <= batch_.NumberOfJobs; ++job) {
        if (ctx_.Resume && JobRecord::Find(batch_.DataPath, job, batchHash_) == JobRecord::State::Present) {
            NoteTakenFromRecord(job);
        } else {
            jobs.push_back(job);
        }
    }
    ParallelJobs workers(ctx_, batch_, batchHash_,
                         [this](int job, JobResult result) { Finished(job, result); });
    if (!workers.Run(jobs)) {
        return JobEnd::Fail;
    }
    for (int job = 1; job <= batch_.NumberOfJobs; ++job) {
        if (!LoadRecord(job)) {
            Report(ctx_, "The record of job " + std::to_string(job) + " could not be read", MsgBox::Critical,
                   Level::Error);
            return JobEnd::Fail;
        }
    }
    return JobEnd::Next;
}

void JobLoop::WriteRecord(int job) {
    std::string error;
    if (!platform::IsDirectory(batch_.DataPath)) {
        platform::MakeDirectory(batch_.DataPath, error);
    }
    const std::optional<JobRecord::SimulatedPeriod> period =
        periodKnown_ ? std::optional<JobRecord::SimulatedPeriod>({batch_.StartTime, batch_.EndTime})
                     : std::nullopt;
    if (!JobRecord::Write(batch_, job, batchHash_, period, error)) {
        Report(ctx_, "Could not write the record of job " + std::to_string(job) + ": " + error,
               MsgBox::Exclamation, Level::Warning);
    }
}

void JobLoop::PreProcess() {
    Note(Level::Debug, "VELDO Run started in directory = " + platform::CurrentDirectory());
    if (!batch_.PreProcessingActivities.SkipActivities) {
        ctx_.Observer->StatusText("Pre processing..");
        RunProcessingActivities(ctx_, batch_.PreProcessingActivities);
    }
    LoadRRListsForRun();
    if (!ctx_.Messages.BatchMode) {
        ctx_.Observer->SimulationsRunning(true);
    }
    Note(Level::Debug, "Started with batch, nr. of jobs: " + std::to_string(batch_.NumberOfJobs));
}

// The window's run had them listed before it started; a command-line run reads them once here.
void JobLoop::LoadRRListsForRun() {
    if (ctx_.Messages.BatchMode) {
        FillRRDefinitionListsForRun(ctx_.Messages, *ctx_.FileNames, batch_, ctx_.RRLists);
    }
}

JobLoop::JobEnd JobLoop::RunJob(int job) {
    if (TakeRecord(job)) {
        return JobEnd::Next;
    }
    ctx_.Observer->BusyCursor(true);
    ctx_.Observer->StatusText("Running Job " + std::to_string(job) + " of " +
                              std::to_string(batch_.NumberOfJobs));
    ctx_.Observer->JobStarted(job);
    Note(batch_.NumberOfJobs > 1 ? Level::Info : Level::Debug,
         "Started with Job nr. " + std::to_string(job) + ", " + batch_.JobName[job]);
    FollowNoDebugOption();
    if (!UpdateInputs(job)) {
        debugSilenced_ = true;
        FollowNoDebugOption();
        if (!ctx_.Messages.BatchMode) {
            return Crash(job);
        }
        Finished(job, JobResult::Failed);
        return JobEnd::Fail;
    }
    TakePeriodFromRainEvent();
    if (const std::string stuck = RemoveEarlierResults(); !stuck.empty()) {
        return ResultsFailure(job, "Could not remove the result file of an earlier job before job " +
                                       std::to_string(job) + ": " + stuck);
    }
    if (!Simulate(job) || (batch_.OpenMI.present && !OpenMiRun())) {
        return AskedToEnd() ? JobEnd::Fail : Crash(job);
    }
    for (const std::string& file : resultFiles_) {
        if (!FileExists(file)) {
            return ResultsFailure(job, "The simulation of job " + std::to_string(job) +
                                           " did not write the result file " + file);
        }
    }
    Collect(job);
    StoreJob(job);
    WriteRecord(job);
    Finished(job, JobResult::Succeeded);
    return JobEnd::Next;
}

bool JobLoop::UpdateInputs(int job) {
    return !steps_.UpdateDataFilesForCurrentJob || steps_.UpdateDataFilesForCurrentJob(ctx_, batch_, job);
}

void JobLoop::TakePeriodFromRainEvent() {
    const RainEventData& rain = ctx_.RainEvent;
    periodKnown_ = !rain.Events.empty() && !rain.Events.front().StepTimes.empty();
    if (periodKnown_) {
        const std::vector<Timestamp>& times = rain.Events.front().StepTimes;
        batch_.StartTime = times.front() - rain.StepSeconds;
        batch_.EndTime = times.back();
    }
}

// The replace call and the simulation; false when either did not succeed.
bool JobLoop::Simulate(int job) {
    ShellTask& task = tasks_[0];
    if (ctx_.Settings.SimulateCall.empty()) {
        task.ReturnCode = 0;
        return true;
    }
    if (!RunReplaceCall()) {
        return false;
    }
    AskSimulatorNotToWaitOnQuestions();
    RunSimulationCall(job);
    CheckRtnCodeOnLargeBalanceError(ctx_, task);
    if (!ctx_.NoDebugOption) {
        Note(Level::Debug, "Simulate finished for Job " + std::to_string(job) + " with return code " +
                               std::to_string(task.ReturnCode));
    }
    return task.ReturnCode == 0;
}

// Before a simulation runs, the result files the outputs read are removed, so a file it does not write
// is missing afterwards instead of handing this job an earlier job's values. Without a simulation call
// nothing runs and nothing is removed. Gives the file that could not be removed, or an empty text.
std::string JobLoop::RemoveEarlierResults() {
    resultFiles_.clear();
    if (ctx_.Settings.SimulateCall.empty()) {
        return "";
    }
    resultFiles_ = WorkResultFiles(platform::CurrentDirectory(), ctx_.Settings.OutputOptions, batch_.Outputs);
    for (const std::string& file : resultFiles_) {
        if (FileExists(file) && !platform::RemoveFile(file)) {
            return file;
        }
    }
    return "";
}

// The simulation program waits at most a second on a question of its own. The key is written only
// when it differs, so simulate.ini is not rewritten for every job.
void JobLoop::AskSimulatorNotToWaitOnQuestions() {
    const std::string file = JoinPath(batch_.CmtWorkDir, "simulate.ini");
    if (IniAccess::ReadIniValue("General", "Seconds2WaitOnQuestions", "", file) != "1") {
        WriteProfileString("General", "Seconds2WaitOnQuestions", "1", file);
    }
}

// The case manager takes over the files the job changed. Without a case manager, or when no replace
// call is configured, there is nothing to take over.
bool JobLoop::RunReplaceCall() {
    if (ctx_.RunFromTempDirWithoutCMT || ctx_.Settings.CmtVervangCall.empty()) {
        return true;
    }
    RunTask(ctx_.Settings.CmtVervangCall, kShowMinimised, ctx_.Settings.CmtVervangCallRtnFile);
    return tasks_[0].ReturnCode == 0;
}

void JobLoop::RunSimulationCall(int job) {
    const ProgramSettings& settings = ctx_.Settings;
    ctx_.Observer->BusyCursor(true);
    if (!ctx_.NoDebugOption) {
        Note(Level::Debug, "Simulate started for Job " + std::to_string(job) + ", " + batch_.JobName[job],
             false);
        Note(Level::Debug, "Simulate call = " + settings.SimulateCall, false);
        Note(Level::Debug, "Simulate run dir = " + platform::CurrentDirectory(), false);
        if (ctx_.Messages.Diagnostics) {
            ctx_.Messages.Diagnostics->Flush();
        }
    }
    std::string commandLine = settings.SimulateCall;
    if (!ctx_.Messages.BatchMode) {
        commandLine +=
            " /ParentHWND " + std::to_string(ctx_.Observer->WindowHandle()) + " /STOP_ON_ALL_ERRORS";
    }
    showMode_ = ctx_.Messages.BatchMode ? 0 : 1;
    RunTask(commandLine, showMode_, settings.SimulateCallRtnFile);
}

void JobLoop::RunTask(const std::string& commandLine, int showMode, const std::string& returnCodeFile) {
    ShellTask& task = tasks_[0];
    task.CommandLine = commandLine;
    task.ShowMode = showMode;
    task.ReturnCodeFile = returnCodeFile;
    RunShellTasks(ctx_.Messages, *ctx_.Observer, ctx_.ShellBusy, tasks_, platform::SystemProcessLauncher(),
                  ctx_.JobTimeout);
}

// The OpenMI run after a successful simulation, over the period the rainfall event gave; false when it
// could not run or did not succeed.
bool JobLoop::OpenMiRun() {
    Report(ctx_, "Veldo Simulate run succesfull, now starting the OpenMI run.", MsgBox::Information,
           Level::Debug);
    if (!periodKnown_) {
        Report(
            ctx_,
            "Not yet possible to run a OpenMI without a meteo/rainfile, which is used to determine the end "
            "time of the simulation.",
            MsgBox::Information, Level::Error);
        return false;
    }
    if (!updateCtrlKitRuntimeFile(ctx_, ctx_.RtcRuntimeConfigFile, batch_.StartTime, batch_.EndTime) ||
        !updateOpenMiProjectFile(ctx_, batch_.OpenMI.ProjectFile, batch_.EndTime)) {
        return false;
    }
    RunTask(batch_.OpenMI.TaskRun, showMode_, ctx_.Settings.SimulateCallRtnFile);
    return OpenMiDiagnosticsAccepted();
}

// The OpenMI runner's diagnostics join ours; an error line among them means the run did not succeed.
bool JobLoop::OpenMiDiagnosticsAccepted() {
    const std::string& file = batch_.OpenMI.TaskRunDiagnosticsFile;
    if (!FileExists(file)) {
        if (file.empty()) {
            return true;
        }
        Report(ctx_, "Defined diagnosticsFile for OpenMI does not exist: " + file, MsgBox::Critical,
               Level::Error);
        return false;
    }
    bool errorsFound = false;
    if (ctx_.Messages.Diagnostics) {
        ctx_.Messages.Diagnostics->AppendFile(file, errorsFound);
    }
    if (errorsFound) {
        Report(ctx_, "OpenMI task not successful: " + tasks_[0].CommandLine, MsgBox::Critical, Level::Error);
    }
    return !errorsFound;
}

JobLoop::JobEnd JobLoop::Crash(int job) {
    ctx_.Observer->JobCrashed(job);
    Finished(job, JobResult::Crashed);
    const ShellTask& task = tasks_[0];
    if (task.TimedOut) {
        Report(ctx_,
               "Job " + std::to_string(job) + " timed out after " + std::to_string(ctx_.JobTimeout.count()) +
                   " s",
               MsgBox::Critical, Level::Error);
    }
    // A program ended on its time-out did not crash: the time-out line says what happened.
    if (ctx_.Messages.BatchMode && !task.TimedOut) {
        // Reported lines are written on one line, their line breaks as blanks.
        Report(ctx_, "The next executable crashed: " + task.CommandLine, MsgBox::Critical, Level::Error);
        Report(ctx_,
               "The simulation crashed with error code " + std::to_string(task.ReturnCode) +
                   " and the next message: " + task.ReturnMessage,
               MsgBox::Critical, Level::Error);
    }
    if (ctx_.Messages.BatchMode) {
        return JobEnd::Fail;
    }
    const int answer =
        ReportMessage(ctx_.Messages,
                      "Job " + std::to_string(job) +
                          " has crashed!\r\nPress <OK> to continue and <Cancel> to stop the batch.",
                      MsgBox::OkCancel + MsgBox::Exclamation, "", Level::Info, true);
    stopRequested_ = answer == Answer::Cancel;
    StoreJob(job);
    return JobEnd::Next;
}

// A job whose results are not its own fails: in command-line mode the run ends, in the window the
// user chooses as after a crash.
JobLoop::JobEnd JobLoop::ResultsFailure(int job, const std::string& text) {
    Report(ctx_, text, MsgBox::Critical, Level::Error);
    if (!ctx_.Messages.BatchMode) {
        return Crash(job);
    }
    Finished(job, JobResult::Failed);
    return JobEnd::Fail;
}

void JobLoop::Finished(int job, JobResult result) {
    ctx_.Observer->JobFinished({job, batch_.NumberOfJobs, batch_.JobName[job], result, tasks_[0].ReturnCode});
}

void JobLoop::Collect(int job) {
    if (steps_.GetAndStoreResults) {
        steps_.GetAndStoreResults(ctx_, batch_, job);
    }
}

void JobLoop::StoreJob(int job) {
    if (batch_.StoreDir[job].empty()) {
        batch_.StoreDir.Set(job, DefaultStoreDir(batch_.DataPath, job));
    }
    if (batch_.StoreWorkDir &&
        !CopyDir(ctx_.Messages, batch_.WorkDir, batch_.StoreDir[job], ctx_.Settings.StoreWorkDirFilesExt)) {
        ReportMessage(ctx_.Messages,
                      "Could not store the WorkDirectory for job " + std::to_string(job) + " to " +
                          DefaultStoreDir(batch_.DataPath, job),
                      MsgBox::Exclamation, "Warning:", Level::Info, true);
        storeFailed_ = true;
    }
}

bool JobLoop::Finish() {
    if (!batch_.PostProcessingActivities.SkipActivities) {
        ctx_.Observer->StatusText("Post processing..");
        RunProcessingActivities(ctx_, batch_.PostProcessingActivities);
    }
    if (!ctx_.Messages.BatchMode) {
        ctx_.Observer->SimulationsRunning(false);
    }
    if (!periodKnown_) {
        TakeStateTimeFromOutputs();
    }
    Export();
    if (stopRequested_) {
        ctx_.Observer->StatusText("Batch aborted..");
        Report(ctx_, "VELDO Run did not complete succesfully.", MsgBox::Exclamation, Level::Error);
    } else {
        batch_.WorkDirStored = batch_.StoreWorkDir && !storeFailed_;
        ctx_.Observer->StatusText("Batch ready..");
        if (!ctx_.Messages.QuietRun) {
            Report(ctx_, "VELDO Run Completed succesfully.", MsgBox::Information, Level::Debug);
        }
    }
    ctx_.Observer->BusyCursor(false);
    return true;
}

// Without a rainfall event the state time is the period of the first output's time series.
void JobLoop::TakeStateTimeFromOutputs() {
    const bool hasOutputs = batch_.NumberOfOutputVariables() > 0;
    if (hasOutputs && batch_.Outputs.front().OutputFunctionIdx == 0) {
        const std::vector<Timestamp>& times = batch_.Outputs.front().Times;
        periodKnown_ = !times.empty();
        if (periodKnown_) {
            batch_.StartTime = times.front();
            batch_.EndTime = times.back();
        }
        return;
    }
    if (!hasOutputs || !batch_.StateXmlOutputFile.empty()) {
        Report(ctx_, "Could not determine state time", MsgBox::Exclamation, Level::Warning);
    }
    if (!hasOutputs && ctx_.PostMode) {
        Report(ctx_,
               "This is very probably due to use of option /onlyPost and to skip running the simulations.",
               MsgBox::Exclamation, Level::Warning);
    }
}

// Without this run's period a named state file or an active map stack would carry a time that is not
// the run's: neither is written then. Profiles take their times from the result file.
void JobLoop::Export() {
    if (steps_.WriteXMLStateFile &&
        !((periodKnown_ || batch_.StateXmlOutputFile.empty()) &&
          steps_.WriteXMLStateFile(ctx_, ResolveRelativePath(batch_.StateXmlOutputFile, ctx_.ExportMaindir()),
                                   batch_.EndTime, batch_.States))) {
        Report(ctx_, "StateFiles not written succesfully.", MsgBox::Exclamation, Level::Error);
    }
    for (int profile = 1; profile <= static_cast<int>(batch_.LongitudinalProfileOutputs.size()); ++profile) {
        if (steps_.CreateLongProfile && !steps_.CreateLongProfile(ctx_, batch_, profile)) {
            Report(ctx_, "CreateLongProfile not run succesfully.", MsgBox::Exclamation, Level::Error);
        }
    }
    for (const MapStack& mapStack : batch_.MapStacks) {
        if (steps_.CreateMapStack &&
            !((periodKnown_ || !mapStack.MapStackActive) && steps_.CreateMapStack(ctx_, mapStack, batch_))) {
            Report(ctx_, "CreateMapStack not run succesfully.", MsgBox::Exclamation, Level::Error);
        }
    }
}

void JobLoop::Note(int level, const std::string& text, bool flush) {
    if (ctx_.Messages.Diagnostics) {
        ctx_.Messages.Diagnostics->AddLine(level, text, flush, true);
    }
}

void JobLoop::FollowNoDebugOption() {
    if (ctx_.Messages.Diagnostics) {
        ctx_.Messages.Diagnostics->noDebugMessages = ctx_.NoDebugOption || debugSilenced_;
    }
}

}  // namespace vld
