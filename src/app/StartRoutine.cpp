#include "app/StartRoutine.h"

#include <chrono>

#include "app/ErrorFile.h"
#include "app/ProgramShutdown.h"
#include "base/NumberText.h"
#include "base/PathUtilities.h"
#include "casemanager/BaseCase.h"
#include "platform/FileSystem.h"
#include "platform/SystemInfo.h"
#include "platform/TerminationSignals.h"
#include "run/AppContext.h"
#include "run/WorkerJob.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"
#include "services/PiNamespace.h"
#include "services/ReportMessage.h"
#include "services/StartedLines.h"
#include "services/TerminationReport.h"

namespace vld {

namespace {

std::string General(AppContext& ctx, const std::string& key, const std::string& defaultValue) {
    return IniAccess::ReadIniValue("General", key, defaultValue, ctx.ProgramIniFile);
}

void ApplyOptions(AppContext& ctx, const CommandLineOptions& options) {
    ctx.ProgramIniFile = options.ProgramIniFile.empty() ? DefaultProgramIniFile() : options.ProgramIniFile;
    MakeAbsolutePath(ctx.ProgramIniFile);
    ctx.Messages.BatchMode = options.BatchMode;
    ctx.PostMode = options.PostMode;
    ctx.NoDebugOption = options.NoDebugOption;
    ctx.JobTimeout = std::chrono::seconds(options.JobTimeoutSeconds);
    ctx.Resume = options.Resume;
    ctx.Jobs = options.Jobs;
    ctx.WorkerChannel = options.WorkerChannel;
    ctx.WorkerFolder = options.WorkerFolder;
    if (!ctx.WorkerFolder.empty()) {
        MakeAbsolutePath(ctx.WorkerFolder);
    }
    // The OpenMI run comes after the work directory was made current: a relative path means the start
    // directory.
    ctx.RtcRuntimeConfigFile = options.RtcRuntimeConfigFile;
    if (!ctx.RtcRuntimeConfigFile.empty()) {
        MakeAbsolutePath(ctx.RtcRuntimeConfigFile);
    }
}

// Starts the diagnostics file named in the ini file; false when it is named and cannot be started.
bool StartDiagnostics(AppContext& ctx) {
    ctx.Environment.FloxDiagnosticsFile =
        ResolveRelativePath(General(ctx, "FloxDiagnosticsFile", ""), platform::CurrentDirectory());
    ctx.Messages.Diagnostics = std::make_unique<clsXMLFloxDiagnostics>(ctx.Messages);
    if (ctx.Environment.FloxDiagnosticsFile.empty()) {
        return true;
    }
    if (!ctx.Messages.Diagnostics->Start(ctx.Environment.FloxDiagnosticsFile, true)) {
        return false;
    }
    AddStartedLines(ctx.Messages, ctx.CommandLine);
    return true;
}

// A fatal start error goes to the error file headless and to a message box in the window.
void ReportStartError(AppContext& ctx, const ErrorFile& errorFile, const std::string& headlessText,
                      const std::string& windowText) {
    if (ctx.Messages.BatchMode) {
        errorFile.Report(headlessText);
    } else {
        ReportMessage(ctx.Messages, windowText, MsgBox::Critical, "Error:", Level::Error, true);
    }
}

// The jobs at once: the command line's, else the ini's Jobs key (default 1); 0 means one per processor.
// False when the ini's value is no such number.
bool TakeJobs(AppContext& ctx, const ErrorFile& errorFile) {
    if (ctx.Jobs < 0) {
        const std::string value = General(ctx, "Jobs", "1");
        ctx.Jobs = ParseJobs(value);
        if (ctx.Jobs < 0) {
            const std::string text =
                "Jobs in the ini file " + ctx.ProgramIniFile +
                " takes a whole number of jobs at once, 0 for one per processor, not \"" + value + "\"";
            ReportStartError(ctx, errorFile, "Fatal Error: " + text, text);
            return false;
        }
    }
    if (ctx.Jobs == 0) {
        ctx.Jobs = platform::ProcessorCount();
    }
    return true;
}

// Loads, runs and saves the batch; the status tells which of them failed.
ExitStatus RunBatchFile(AppContext& ctx, const std::string& batchFile, const BatchSteps& steps) {
    if (ctx.PostMode) {
        ReportMessage(ctx.Messages, "Running in POST mode: only retrieving results.", MsgBox::Information, "",
                      Level::Info, true);
    }
    const std::string startDirectory = platform::CurrentDirectory();
    ExitStatus status = ExitStatus::Success;
    if (!steps.OpenBatchFile(ctx, batchFile)) {
        status = ExitStatus::Unusable;
    } else if (!steps.StartBatchRun(ctx)) {
        status = ctx.ProjectInUse ? ExitStatus::Unusable : ExitStatus::RunFailed;
    } else if (!steps.SaveUserDefinedOutput(ctx)) {
        status = ExitStatus::RunFailed;
    }
    if (platform::CurrentDirectory() != startDirectory) {
        platform::ChangeDirectory(startDirectory);
    }
    return status;
}

// A worker runs the jobs the run that started it sends and writes each job's lines into its own folder,
// from which that run takes them: no start and closing lines, no saved outputs, no work directories
// cleared. What it writes while it starts goes with its first job's lines.
ExitStatus RunWorker(AppContext& ctx, const std::string& batchFile, const BatchSteps& steps) {
    platform::LineChannel channel(ctx.WorkerChannel);
    if (!StartWorkerLines(ctx)) {
        return ExitStatus::Unusable;
    }
    ExitStatus status = ExitStatus::Success;
    if (steps.OpenBatchFile(ctx, batchFile)) {
        steps.ServeWorkerJobs(ctx, channel);
    } else {
        status = ExitStatus::Unusable;
        ReportTerminationSignal(ctx.Messages);
    }
    ctx.Messages.Diagnostics->Flush();
    ctx.Messages.Diagnostics.reset();
    return status;
}

void WriteClosingLine(AppContext& ctx) {
    if (ctx.Environment.FloxDiagnosticsFile.empty() || !ctx.Messages.Diagnostics) {
        return;
    }
    const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - ctx.ProgramStartTime;
    ctx.Messages.Diagnostics->AddLine(
        Level::Info, "Closed with total simulation time of " + FormatShortSingle(elapsed.count()) + " sec.",
        true, true);
    ctx.Messages.Diagnostics.reset();
}

}  // namespace

void ReadGeneralSettings(AppContext& ctx) {
    ctx.FileNames = std::make_unique<clsFileNames>(ctx.ProgramIniFile);
    ctx.RunFromTempDirWithoutCMT = IniBoolean(General(ctx, "RunFromTempDirWithoutCMT", "0"));
    ctx.Environment.Maindir = General(ctx, "Maindir", "\\Veldo");
    ctx.Environment.NetDir = General(ctx, "NetDir", "\\Veldo");
    ctx.HelpFile = General(ctx, "HelpFile", "");
    ctx.ClearWorkingDirectoriesSetting = IniBoolean(General(ctx, "ClearWorkingDirectories", "-1"));
    ctx.Batch.ClearWorkingDirectories = ctx.ClearWorkingDirectoriesSetting;
    ctx.Environment.ShowTablesFlipped = IniBoolean(General(ctx, "ShowTablesFlipped", "0"));
    ctx.Settings = LoadProgramSettings(ctx.Messages, ctx.ProgramIniFile);
    ctx.Messages.PiNamespace = ReadPiNamespace(ctx.ProgramIniFile);
}

std::string DefaultProgramIniFile() {
    const SplitPathResult exe = SplitPath(platform::ExecutablePath());
    return JoinPath(exe.directory, exe.fileName + ".ini");
}

StartResult RunStartRoutine(AppContext& ctx, const std::vector<std::string>& arguments,
                            const BatchSteps& steps, const ErrorFile& errorFile) {
    errorFile.Clear();
    const CommandLineOptions options = ParseCommandLine(arguments);
    ApplyOptions(ctx, options);
    ctx.CommandLine = JoinCommandLine(arguments);
    if (!FileExists(ctx.ProgramIniFile)) {
        ReportStartError(
            ctx, errorFile,
            "Fatal Error: defined ini file on command-line does not exist: " + ctx.ProgramIniFile,
            "Inifile not found: " + ctx.ProgramIniFile);
        return {false, ExitStatus::Unusable};
    }
    // Clearing the working directories would delete the project's own files.
    if (const std::string key = WorkFolderNamingTheProject(ctx.ProgramIniFile); !key.empty()) {
        const std::string text = key + " in the ini file " + ctx.ProgramIniFile +
                                 " is empty or \".\": the work directory would be the project folder itself";
        ReportStartError(ctx, errorFile, "Fatal Error: " + text, text);
        return {false, ExitStatus::Unusable};
    }
    std::string batchFile = options.BatchFile;
    if (ctx.Messages.BatchMode) {
        MakeAbsolutePath(batchFile);
        if (!FileExists(batchFile)) {
            errorFile.Report("Fatal Error: defined batch file on command-line does not exist: " + batchFile);
            return {false, ExitStatus::Unusable};
        }
    }
    ReadGeneralSettings(ctx);
    if (!TakeJobs(ctx, errorFile)) {
        return {false, ExitStatus::Unusable};
    }
    if (!ctx.Messages.BatchMode) {
        return {true, ExitStatus::Success};
    }
    if (ctx.IsWorker()) {
        return {false, RunWorker(ctx, batchFile, steps)};
    }
    // A diagnostics file that the ini names and that cannot be started leaves the run without its log.
    const ExitStatus status =
        StartDiagnostics(ctx) ? RunBatchFile(ctx, batchFile, steps) : ExitStatus::Unusable;
    if (ctx.ProjectInUse) {
        errorFile.Report("project in use by another run");
    }
    ReportTerminationSignal(ctx.Messages);
    WriteClosingLine(ctx);
    TerminateProgram(ctx);
    if (status == ExitStatus::Success && ctx.Messages.ErrorReported) {
        return {false, ExitStatus::RunFailed};
    }
    return {false, status};
}

}  // namespace vld
