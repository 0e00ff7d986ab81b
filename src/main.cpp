#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLineMode.h"
#include "app/ErrorFile.h"
#include "app/ProgramInfo.h"
#include "platform/FileSystem.h"
#ifdef VLDBATCH_HAVE_GUI
#include "ui/InteractiveMode.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const vld::CommandLineOptions options = vld::ParseCommandLine(arguments);
    // Asking for help or the version starts nothing and touches no file.
    if (options.Help || options.Version) {
        std::cout << (options.Help ? vld::UsageText() : vld::VersionText());
        return static_cast<int>(vld::ExitStatus::Success);
    }
    const vld::ErrorFile errorFile(vld::platform::CurrentDirectory());
    if (!options.UsageError.empty()) {
        errorFile.Clear();
        errorFile.Report(options.UsageError);
        errorFile.Report(vld::UsageLine());
        return static_cast<int>(vld::ExitStatus::Unusable);
    }
    if (options.BatchMode) {
        // Command-line mode never creates a window, so it runs on a server without a display.
        return static_cast<int>(vld::RunCommandLineMode(arguments, errorFile));
    }
#ifdef VLDBATCH_HAVE_GUI
    return static_cast<int>(vld::RunInteractiveMode(argc, argv, arguments, errorFile));
#else
    errorFile.Clear();
    errorFile.Report("This build has no window; start it with /batch and a batch file.");
    return static_cast<int>(vld::ExitStatus::Unusable);
#endif
}
