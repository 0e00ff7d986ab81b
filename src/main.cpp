#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessMessageSink.h"
#include "app/StartRoutine.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#ifdef VLDBATCH_HAVE_GUI
#include "ui/InteractiveMode.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!vld::ParseCommandLine(arguments).BatchMode) {
#ifdef VLDBATCH_HAVE_GUI
        return vld::RunInteractiveMode(argc, argv, arguments);
#else
        std::cerr << "This build has no window; start it with /batch and a batch file." << std::endl;
        return 1;
#endif
    }
    // Command-line mode never creates a window, so it runs on a server without a display.
    vld::HeadlessMessageSink sink;
    vld::AppContext ctx(sink);
    ctx.Environment.DecimalSeparator = vld::platform::LocaleDecimalSeparator();
    vld::RunStartRoutine(ctx, arguments, vld::DefaultBatchSteps());
    return 0;
}
