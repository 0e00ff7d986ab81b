// Layer run: the batch run (driver, job loop, activities, work directory), batch loading with the base
// case and diagnostics, and the collection and saving of results. It owns the program's state in
// AppContext and hands each layer below only what it uses.

#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "batch/BatchDefinition.h"
#include "batch/BatchEnvironment.h"
#include "casemanager/CaseManagerAccess.h"
#include "casemanager/clsFileNames.h"
#include "modelinput/AllowedParameter.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/RRDefinitionLists.h"
#include "pi/RainEventFile.h"
#include "services/ProgramSettings.h"
#include "services/Reporter.h"
#include "services/RunObserver.h"

namespace vld {

// The state of one program run: run flags, settings, the file-name registry, where messages go and the
// loaded batch. The program owns it and the run works on it; every layer below takes only the pieces
// it uses, which this hands out. Passed by reference instead of living in globals, so tests can build
// several side by side.
struct AppContext {
    explicit AppContext(MessageSink& sink) : Messages(sink) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Reporter Messages;  // message boxes, the diagnostics file, and the batch and quiet-run flags

    // Run flags.
    bool PostMode = false;
    bool NoDebugOption = false;
    bool ShellBusy = false;
    // The last run found its project held by another run that is still alive, and left it alone.
    bool ProjectInUse = false;
    std::string RtcRuntimeConfigFile;
    // A replace call or simulation still running after this long is ended; zero waits without end.
    std::chrono::seconds JobTimeout = std::chrono::seconds::zero();
    // Jobs whose record an earlier run of the same batch file left are not run again (JobRecords.h).
    bool Resume = false;
    // Jobs run at once, each by a worker in a private copy of the project (ParallelJobs.h); 1 runs them
    // one after the other in this process.
    int Jobs = 1;
    // In a worker (WorkerJob.h): its end of the channel to the run that started it, its folder, which
    // holds its copy of the project, and the job it runs.
    int WorkerChannel = -1;
    std::string WorkerFolder;
    int WorkerJob = 0;
    bool IsWorker() const { return WorkerChannel >= 0; }

    // Process-wide values.
    std::string ProgramIniFile;
    std::string CommandLine;  // the whole command line, for the diagnostics start lines
    std::string HelpFile;
    bool RunFromTempDirWithoutCMT = false;
    bool ClearWorkingDirectoriesSetting = true;  // the ini's value, which every loaded batch starts from
    std::chrono::steady_clock::time_point ProgramStartTime = std::chrono::steady_clock::now();

    ProgramSettings Settings;
    // Default names until the program ini is known, so a routine never meets a missing registry.
    std::unique_ptr<clsFileNames> FileNames = std::make_unique<clsFileNames>("");
    BatchEnvironment Environment;  // folders, diagnostics file, base case and decimal separator
    BatchDefinition Batch;         // the loaded batch; the window and the command-line run share it
    // The rainfall event last written; the job loop takes the simulated period from it.
    RainEventData RainEvent;
    // What the base case lets a sub-parameter vary, read before the first window run after a load.
    std::vector<AllowedParameter> AllowedParameters;
    bool AllowedParametersLoaded = false;
    // The rainfall-runoff lookups of the base case: filled with the list above, or before the first job
    // of a command-line run that needs them.
    RRDefinitionLists RRLists;

    // Maindir taken absolute when a run starts: a relative Maindir means the folder the run started in,
    // not the work directory current during it. The exports after the loop resolve against it.
    std::string RunMaindir;
    // The directory the run was started in, during a run; workers start there.
    std::string RunStartDirectory;
    const std::string& ExportMaindir() const { return RunMaindir.empty() ? Environment.Maindir : RunMaindir; }

    RunObserver NullObserver;
    RunObserver* Observer = &NullObserver;  // not owned

    CaseManagerAccess CaseManager() {
        return {Messages, *FileNames, ProgramIniFile, RunFromTempDirWithoutCMT};
    }
    JobInputSettings JobInput() const {
        return {*FileNames,
                Environment.Maindir,
                Environment.DecimalSeparator,
                RunFromTempDirWithoutCMT,
                &RRLists,
                {Settings.KasDefFile, Settings.KasInitDataFile, Settings.KasGebrDataFile}};
    }
};

}  // namespace vld
