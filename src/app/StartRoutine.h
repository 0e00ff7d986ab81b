// Layer app: the program: start-up, command line, Run Multiple and shutdown. It uses run and everything
// below.

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace vld {

struct AppContext;

// The steps the start routine hands over to the batch subsystems. Each returns whether it succeeded.
struct BatchSteps {
    std::function<bool(AppContext&, const std::string& batchFile)> OpenBatchFile;
    std::function<bool(AppContext&)> StartBatchRun;
    std::function<void(AppContext&)> SaveUserDefinedOutput;
};

// The steps of this build: loading, running and saving as far as they are available.
BatchSteps DefaultBatchSteps();

enum class StartOutcome {
    Ended,       // the program ends now
    ShowWindow,  // interactive mode: the start routine hands over to the window
};

// Start routine up to the point where the mode decides: checks the ini and batch files (fatal errors go
// to "vldbatch_error.txt"), reads the settings, and in command-line mode loads, runs and saves the batch
// and writes the closing diagnostics line.
StartOutcome RunStartRoutine(AppContext& ctx, const std::vector<std::string>& arguments,
                             const BatchSteps& steps);

// The ini file used when none is given: next to the executable, with the executable's name.
std::string DefaultProgramIniFile();

// Appends one line to "vldbatch_error.txt" in the current directory.
void AppendToErrorFile(const std::string& line);

inline constexpr const char* kErrorFileName = "vldbatch_error.txt";

}  // namespace vld
