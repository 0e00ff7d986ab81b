#include "ui/InteractiveMode.h"

#include <QApplication>

#include "app/ErrorFile.h"
#include "app/ProgramShutdown.h"
#include "app/StartRoutine.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "services/ReportMessage.h"
#include "ui/QtMessageSink.h"
#include "ui/WindowDisplay.h"

namespace vld {

ExitStatus RunInteractiveMode(int argc, char** argv, const std::vector<std::string>& arguments,
                              const ErrorFile& errorFile) {
    if (!DisplayAvailable(DisplaySettingsOfEnvironment())) {
        errorFile.Clear();
        errorFile.Report("no display: use /batch for a run without the window, or set QT_QPA_PLATFORM");
        return ExitStatus::Unusable;
    }
    QApplication application(argc, argv);
    QtMessageSink sink;
    AppContext ctx(sink);
    ctx.Environment.DecimalSeparator = platform::LocaleDecimalSeparator();
    const StartResult result = RunStartRoutine(ctx, arguments, DefaultBatchSteps(), errorFile);
    if (result.ShowWindow) {
        ReportMessage(ctx.Messages, "The main window is not available yet in this version of the program.",
                      MsgBox::Information, "", Level::Info, true);
    }
    TerminateProgram(ctx);
    return result.Status;
}

}  // namespace vld
