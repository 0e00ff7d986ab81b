#include "run/WorkerJob.h"

#include <optional>

#include "base/PathUtilities.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "run/JobLoop.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"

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

}  // namespace

std::string WorkerDiagnosticsFile(const std::string& workerFolder) {
    return JoinPath(workerFolder, "vldbatch_job.xml");
}

bool RunWorkerJob(AppContext& ctx) {
    return RunWorkerJob(ctx, DefaultJobLoopSteps());
}

bool RunWorkerJob(AppContext& ctx, const JobLoopSteps& steps) {
    BatchDefinition& batch = ctx.Batch;
    const std::string startDirectory = platform::CurrentDirectory();
    try {
        MakeAbsolutePath(batch.DataPath);
        ctx.RunStartDirectory = startDirectory;
        ctx.RunMaindir = ctx.Environment.Maindir;
        MakeAbsolutePath(ctx.RunMaindir);
        MoveOntoCopy(ctx);
        if (!platform::ChangeDirectory(batch.CmtWorkDir)) {
            throw Failure(76, "Path not found: " + batch.CmtWorkDir);
        }
        const bool succeeded = JobLoop(ctx, batch, steps).RunOneJob(ctx.WorkerJob);
        platform::ChangeDirectory(startDirectory);
        return succeeded;
    } catch (...) {
        ReportMessage(ctx.Messages, ProcedureErrorText(CurrentFailure(), "RunWorkerJob"), MsgBox::Information,
                      "", Level::Error, true);
        platform::ChangeDirectory(startDirectory);
        return false;
    }
}

}  // namespace vld
