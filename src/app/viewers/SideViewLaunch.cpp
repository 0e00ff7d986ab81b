/*
 * Shows several jobs' results in the side viewer. ShowResultsInSideView refuses flipped tables and
 * an empty job list, and it reports any exception thrown by LaunchSideViewer. The launch builds
 * one merge entry per job from the job's store folder and label, and merges them into an absolute
 * temporary file under the batch data path. It then finds the viewer and runs it once per
 * side-view path, using the first job's store folder as the work folder.
 */
#include "app/viewers/SideViewLaunch.h"

#include "app/viewers/MergeJobResultFiles.h"
#include "app/viewers/ViewerProgram.h"
#include "app/viewers/ViewerSelection.h"
#include "base/PathUtilities.h"
#include "run/AppContext.h"
#include "services/IniAccess.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"
#include "services/RunShell.h"

namespace vld {

namespace {

void LaunchSideViewer(AppContext& ctx, const std::vector<int>& jobs) {
    const BatchDefinition& batch = ctx.Batch;
    const std::vector<std::string> labels = JobLabels(batch, jobs);
    std::vector<JobResultFile> files;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // labels is indexed by position, so JobLabels has to return one label for each job.
        files.push_back({jobs[i], JoinPath(JobStoreDir(batch, jobs[i]), "calcpnt.his"), labels[i]});
    }
    std::string merged = JoinPath(batch.DataPath, "tmpHis.his");
    MakeAbsolutePath(merged);
    if (!MergeJobResultFiles(ctx.Messages, files, merged)) {
        return;
    }
    const std::string sideViewIni =
        IniAccess::ReadIniValue("General", "SideViewIniFile", "", ctx.ProgramIniFile);
    const std::string viewer = FindViewer(ctx.Messages, ctx.ProgramIniFile, "SideViewer", false);
    if (viewer.empty()) {
        return;
    }
    if (batch.SideViewPaths.empty()) {
        ReportMessage(ctx.Messages, "No SideView Path(s) specified!", MsgBox::Critical, "", Level::Error,
                      true);
        return;
    }
    const std::string workDir = JobStoreDir(batch, jobs.front());
    // Each path gets its own single-task run, which starts only after the previous run has
    // returned.
    for (const std::string& path : batch.SideViewPaths) {
        std::vector<ShellTask> tasks(1);
        tasks[0].CommandLine = SideViewCommandLine(viewer, sideViewIni, path, merged, workDir);
        RunShellTasks(ctx.Messages, *ctx.Observer, ctx.ShellBusy, tasks);
        if (tasks[0].Started == 0) {
            return;  // the runner has said why; the next path would fail the same way
        }
    }
}

}  // namespace

std::string SideViewCommandLine(const std::string& viewer, const std::string& sideViewIni,
                                const std::string& sideViewPath, const std::string& mergedFile,
                                const std::string& workDir) {
    // Given the viewer C:\Program Files\sv.exe, only the program path is wrapped in double quotes.
    // The ini, the side-view path with /IDS:, the merged file with /UserFile: and the work folder
    // with /WorkDir: are each wrapped in single quotes exactly as given.
    return QuotedWhenBlank(viewer) + " '" + sideViewIni + "' '/IDS:" + sideViewPath +
           "' '/UserFile:" + mergedFile + "' /UserFileParIdx:-1 /showmax '/WorkDir:" + workDir + "'";
}

bool ReportMissingSideViewPaths(Reporter& messages, const BatchDefinition& batch) {
    // A count above zero means no note is shown and the result is false.
    if (batch.NumberOfSideViewPaths() > 0) {
        return false;
    }
    ReportMessage(
        messages,
        "In order to create a Sideview of the results, you must have predefined Sideview paths (.ids) "
        "available",
        MsgBox::Information, "", Level::Info, true);
    return true;
}

void ShowResultsInSideView(AppContext& ctx, const std::vector<int>& jobs) {
    if (ctx.Environment.ShowTablesFlipped) {
        ReportMessage(ctx.Messages,
                      "The Function TablesFlipped cannot be used in combination with this action. Quitting",
                      MsgBox::Information, "", Level::Info, true);
        return;
    }
    if (jobs.empty()) {
        return;
    }
    try {
        LaunchSideViewer(ctx, jobs);
    } catch (...) {
        ReportViewerFailure(ctx.Messages, "mnuSideView_Click");
    }
}

}  // namespace vld
