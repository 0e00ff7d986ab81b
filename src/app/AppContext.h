#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/MessageSink.h"
#include "app/ProgramSettings.h"
#include "app/clsXMLFloxDiagnostics.h"
#include "batch/BatchDefinition.h"
#include "casefiles/cCase.h"
#include "casefiles/clsFileNames.h"
#include "pi/RainEventFile.h"
#include "run/RunObserver.h"

namespace vld {

// The process-wide state of one program run: run flags, settings, the file-name registry, the
// diagnostics writer and the loaded batch. Passed by reference instead of living in globals, so tests
// can build several side by side.
struct AppContext {
    explicit AppContext(MessageSink& sink) : Sink(&sink) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Run flags.
    bool BatchMode = false;
    bool PostMode = false;
    bool NoDebugOption = false;
    bool QuietRun = false;
    bool ShellBusy = false;
    std::string RtcRuntimeConfigFile;

    // Process-wide values.
    std::string ProgramIniFile;
    std::string CommandLine;  // the whole command line, for the diagnostics start lines
    std::string Maindir = "\\Veldo";
    std::string NetDir = "\\Veldo";
    std::string HelpFile;
    std::string FloxDiagnosticsFile;
    bool RunFromTempDirWithoutCMT = false;
    bool ShowTablesFlipped = false;
    std::string DecimalSeparator = ".";
    std::chrono::steady_clock::time_point ProgramStartTime = std::chrono::steady_clock::now();
    std::string ProgramTitle = "VldBatch";
    std::string ExecutableName = "vldbatch";

    ProgramSettings Settings;
    // Default names until the program ini is known, so a routine never meets a missing registry.
    std::unique_ptr<clsFileNames> FileNames = std::make_unique<clsFileNames>("");
    std::unique_ptr<clsXMLFloxDiagnostics> Diagnostics;
    BatchDefinition Batch;  // the loaded batch; the window and the command-line run share it
    cCase CurrentCase;      // the base case of the loaded batch
    // The rainfall event last written; the job loop takes the simulated period from it.
    RainEventData RainEvent;

    MessageSink* Sink;  // message boxes; not owned
    RunObserver NullObserver;
    RunObserver* Observer = &NullObserver;  // not owned
};

}  // namespace vld
