#include "app/CommandLineMode.h"

#include <iostream>
#include <optional>

#include "app/CommandLine.h"
#include "app/HeadlessMessageSink.h"
#include "app/StartRoutine.h"
#include "app/TerminalProgress.h"
#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"
#include "platform/TerminationSignals.h"
#include "run/AppContext.h"

namespace vld {

ExitStatus RunCommandLineMode(const std::vector<std::string>& arguments, const ErrorFile& errorFile) {
    // A scheduler or a person stopping the run gets it ended in order: the running program stopped, the
    // project unlocked, the diagnostics file closed.
    platform::CatchTerminationSignals();
    HeadlessMessageSink sink(errorFile);
    std::optional<TerminalProgress> progress;
    // A worker's lines at the terminal would mix with those of the run that started it.
    if (platform::StandardErrorIsTerminal() && ParseCommandLine(arguments).WorkerChannel < 0) {
        progress.emplace(std::cerr);
    }
    AppContext ctx(sink);
    ctx.Environment.DecimalSeparator = platform::LocaleDecimalSeparator();
    if (progress) {
        ctx.Observer = &*progress;
    }
    const StartResult result = RunStartRoutine(ctx, arguments, DefaultBatchSteps(), errorFile);
    if (progress) {
        progress->WriteSummary();
    }
    return result.Status;
}

}  // namespace vld
