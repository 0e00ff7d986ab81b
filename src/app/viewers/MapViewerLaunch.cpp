/*
 * Opens the map viewer on one job's stored results. ShowResultsInMaps catches every exception from
 * LaunchMapViewer and reports it. The launch patches the job's data list, writes a connection file
 * and a prepared copy of the map tool's ini into the case manager's work folder, and then runs the
 * viewer from that folder. Failed writes, copies and directory changes are thrown as Failure
 * values, so they all end in that same report.
 */
#include "app/viewers/MapViewerLaunch.h"

#include <vector>

#include "app/viewers/ViewerProgram.h"
#include "app/viewers/ViewerSelection.h"
#include "app/viewers/WevlonDataList.h"
#include "base/PathUtilities.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "services/IniAccess.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"
#include "services/RunShell.h"

namespace vld {

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

bool CaseUsesWaterQuality(const std::string& settingsFile) {
    // Any [General] Quelna value other than 0 in the case's settings file turns water quality on.
    // A missing key reads as 0, which means no water quality.
    return IniAccess::ReadIniInteger("General", "Quelna", 0, settingsFile) != 0;
}

void SetKey(const std::string& section, const std::string& key, const std::string& value,
            const std::string& file) {
    // WriteIniValue reports success through ok, so each failed key write becomes a thrown Failure
    // and stops the ini preparation.
    bool ok = false;
    IniAccess::WriteIniValue(section, key, value, file, ok);
    if (!ok) {
        throw Failure(75, "Path/File access error: cannot write " + file);
    }
}

// Runs the command with the folder as current directory, and goes back.
void RunIn(AppContext& ctx, const std::string& folder, const std::string& commandLine) {
    // The current directory is saved so that it can be restored once the task has run.
    const std::string previous = platform::CurrentDirectory();
    if (!platform::ChangeDirectory(folder)) {
        throw Failure(76, "Path not found: " + folder);
    }
    std::vector<ShellTask> tasks(1);
    tasks[0].CommandLine = commandLine;
    RunShellTasks(ctx.Messages, *ctx.Observer, ctx.ShellBusy, tasks);
    platform::ChangeDirectory(previous);
}

void LaunchMapViewer(AppContext& ctx, int job) {
    const BatchDefinition& batch = ctx.Batch;
    const std::string storeDir = JobStoreDir(batch, job);
    const std::string dataList = JoinPath(storeDir, "wevlon.dlf");
    // A data list that cannot be patched only gets a warning, and the launch goes on to write the
    // connection file.
    if (!PatchDataList(dataList, storeDir)) {
        ReportMessage(ctx.Messages, "Required DLF file not found!", MsgBox::Exclamation,
                      "Warning:", Level::Info, true);
    }
    const bool waterQuality = CaseUsesWaterQuality(batch.SettingsFile);
    const std::string connectionFile = JoinPath(batch.CmtWorkDir, "vldbatch.wvc");
    std::string error;
    if (!platform::WriteFileAtomically(connectionFile,
                                       ConnectionFileText(batch.CaseDir, storeDir, waterQuality), error)) {
        throw Failure(75, "Path/File access error: cannot write " + connectionFile + " (" + error + ")");
    }
    const std::string mapToolIni = PrepareMapToolIni(ctx.Environment.NetDir, batch.CmtWorkDir, waterQuality);
    const std::string viewer = FindViewer(ctx.Messages, ctx.ProgramIniFile, "MapViewer", true);
    // An empty viewer means FindViewer has already reported the problem. The connection and ini
    // files written above stay in place.
    if (viewer.empty()) {
        return;
    }
    RunIn(ctx, batch.CmtWorkDir,
          QuotedWhenBlank(viewer) + " " + QuotedWhenBlank(mapToolIni) + " " +
              QuotedWhenBlank(connectionFile) + " /nosplash");
}

}  // namespace

std::string ConnectionFileText(const std::string& caseDir, const std::string& storeDir, bool waterQuality) {
    // Without water quality the text has four CR LF lines: WVC1.0, the relative map path, the
    // quoted network path under caseDir and the quoted data list under storeDir. With water
    // quality, the quoted points file is added before the data list.
    std::string text =
        "WVC1.0\r\n..\\fixed\\veldo.map\r\n" + Quoted(JoinPath(caseDir, "network.ntw")) + "\r\n";
    if (waterQuality) {
        text += Quoted(JoinPath(caseDir, "wvnqlna.poi")) + "\r\n";
    }
    return text + Quoted(JoinPath(storeDir, "wevlon.dlf")) + "\r\n";
}

std::string PrepareMapToolIni(const std::string& netDir, const std::string& cmtWorkDir, bool waterQuality) {
    const std::string source =
        platform::ResolveCase(JoinPath(JoinPath(JoinPath(netDir, "programs"), "ini"), "wvnmerdr.ini"));
    const std::string target = JoinPath(cmtWorkDir, "wvnmerdr.ini");
    if (!platform::IsRegularFile(source)) {
        throw Failure(53, "File not found: " + source);
    }
    std::string error;
    if (!platform::CopyFileOverwrite(source, target, error)) {
        throw Failure(75,
                      "Path/File access error: cannot copy " + source + " to " + target + " (" + error + ")");
    }
    // The model count is set to 0 and the model couplings are blanked. The Wevlon coupling is kept
    // only when the case uses water quality.
    SetKey("DataEdit Connections", "Number of Models", "0", target);
    for (const char* key : {"SideView DataEditID", "SideView EXE", "UserObjectFile"}) {
        SetKey("Model Connections", key, "", target);
    }
    if (!waterQuality) {
        SetKey("Model Connections", "Wevlon Couple", "", target);
    }
    return target;
}

void ShowResultsInMaps(AppContext& ctx, int job) {
    // Jobs count from 1, so a job of 0 or below opens nothing.
    if (job < 1) {
        return;
    }
    try {
        LaunchMapViewer(ctx, job);
    } catch (...) {
        ReportViewerFailure(ctx.Messages, "mnuWevlon_Click");
    }
}

}  // namespace vld
