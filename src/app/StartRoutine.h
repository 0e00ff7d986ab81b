// Layer app: the program: start-up, command line, Run Multiple and shutdown. It uses run and everything
// below.

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "platform/LineChannel.h"

namespace vld {

struct AppContext;
class ErrorFile;

// The steps the start routine hands over to the batch subsystems. Each returns whether it succeeded.
struct BatchSteps {
    std::function<bool(AppContext&, const std::string& batchFile)> OpenBatchFile;
    std::function<bool(AppContext&)> StartBatchRun;
    std::function<bool(AppContext&)> SaveUserDefinedOutput;
    // A worker's jobs of a run with several jobs at once, sent over the channel.
    std::function<void(AppContext&, platform::LineChannel&)> ServeWorkerJobs;
};

// The steps of this build: loading, running and saving as far as they are available.
BatchSteps DefaultBatchSteps();

// How the start routine ended: interactive mode hands over to the window, otherwise the program ends
// with the status.
struct StartResult {
    bool ShowWindow = false;
    ExitStatus Status = ExitStatus::Success;
};

// Start routine up to the point where the mode decides: checks the ini and batch files (fatal errors go
// to standard error and the error file), reads the settings, and in command-line mode loads, runs and
// saves the batch and writes the closing diagnostics line.
StartResult RunStartRoutine(AppContext& ctx, const std::vector<std::string>& arguments,
                            const BatchSteps& steps, const ErrorFile& errorFile);

// Reads the [General] settings of the program ini ctx.ProgramIniFile into the context: folders, flags,
// the file-name registry and the program settings.
void ReadGeneralSettings(AppContext& ctx);

// The ini file used when none is given: next to the executable, with the executable's name.
std::string DefaultProgramIniFile();

}  // namespace vld
