#include "run/WorkerJob.h"

#include <optional>

#include "base/DecimalText.h"
#include "base/PathUtilities.h"
#include "platform/FileSystem.h"
#include "platform/TerminationSignals.h"
#include "run/AppContext.h"
#include "run/JobLoop.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/TerminationReport.h"

namespace vld {

namespace {

// The same place in the copy of the project folder; a path outside the project stays, as the job only
// reads there.
void Rebase(std::string& path, const std::string& project, const std::string& copy) {
    if (const std::optional<std::string> below = platform::PathBelow(path, project)) {
        path = below->empty() ? copy : JoinPath(copy, *below);
    }
}

void MoveOntoCopy(AppContext& ctx) {
    cCase& current = ctx.Environment.CurrentCase;
    MakeAbsolutePath(current.ProjectDir);
    const std::string project = current.ProjectDir;
    const std::string& copy = ctx.WorkerFolder;
    BatchDefinition& batch = ctx.Batch;
    for (std::string* path : {&current.ProjectDir, &current.CaseDir, &batch.CaseDir, &batch.CmtWorkDir,
                              &batch.WorkDir, &batch.SettingsFile}) {
        Rebase(*path, project, copy);
    }
}

// A job number as the run sends it; 0 for anything else.
int JobNumber(const std::string& line) {
    const std::optional<double> number = WholeNumber(line);
    return number && *number >= 1 && *number <= 1e9 ? static_cast<int>(*number) : 0;
}

// Runs one job in the case manager's work directory; false when the worker cannot go on. The first job
// also prepares what the worker's jobs share.
bool RunJob(AppContext& ctx, JobLoop& loop, int job, int previousJob) {
    try {
        if (!platform::ChangeDirectory(ctx.Batch.CmtWorkDir)) {
            throw Failure(76, "Path not found: " + ctx.Batch.CmtWorkDir);
        }
        if (previousJob == 0) {
            loop.PrepareWorker();
        }
        loop.RunOneJob(job, previousJob == job - 1);
        return true;
    } catch (...) {
        ReportMessage(ctx.Messages, ProcedureErrorText(CurrentFailure(), "ServeWorkerJobs"),
                      MsgBox::Information, "", Level::Error, true);
        return false;
    }
}

}  // namespace

std::string WorkerDiagnosticsFile(const std::string& workerFolder) {
    return JoinPath(workerFolder, "vldbatch_job.xml");
}

bool StartWorkerLines(AppContext& ctx) {
    ctx.Environment.FloxDiagnosticsFile = WorkerDiagnosticsFile(ctx.WorkerFolder);
    ctx.Messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx.Messages);
    return ctx.Messages.Diagnostics->Start(ctx.Environment.FloxDiagnosticsFile, true);
}

void ServeWorkerJobs(AppContext& ctx, platform::LineChannel& channel) {
    ServeWorkerJobs(ctx, channel, DefaultJobLoopSteps());
}

void ServeWorkerJobs(AppContext& ctx, platform::LineChannel& channel, const JobLoopSteps& steps) {
    BatchDefinition& batch = ctx.Batch;
    const std::string startDirectory = platform::CurrentDirectory();
    MakeAbsolutePath(batch.DataPath);
    ctx.RunStartDirectory = startDirectory;
    ctx.RunMaindir = ctx.Environment.Maindir;
    MakeAbsolutePath(ctx.RunMaindir);
    MoveOntoCopy(ctx);
    const std::string program = ctx.Messages.ExecutableName;
    JobLoop loop(ctx, batch, steps);
    int previousJob = 0;
    bool goOn = true;
    for (std::string line; goOn && platform::TerminationSignal() == 0 && channel.Receive(line);) {
        const int job = JobNumber(line);
        if (job == 0 || (previousJob != 0 && !StartWorkerLines(ctx))) {
            break;  // the run learns it from the end of the channel: the job left no record
        }
        ctx.WorkerJob = job;
        ctx.Messages.ExecutableName = program + " job " + std::to_string(job);
        goOn = RunJob(ctx, loop, job, previousJob);
        ReportTerminationSignal(ctx.Messages);
        ctx.Messages.Diagnostics->Flush();
        platform::ChangeDirectory(startDirectory);
        previousJob = job;
        goOn = channel.Send(std::to_string(job)) && goOn;
    }
}

}  // namespace vld
