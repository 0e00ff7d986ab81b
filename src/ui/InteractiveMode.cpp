#include "ui/InteractiveMode.h"

#include <QApplication>
#include <cstdlib>

#include "app/ErrorFile.h"
#include "app/ProgramShutdown.h"
#include "app/StartRoutine.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "ui/QtMessageSink.h"
#include "ui/WindowDisplay.h"
#include "ui/editors/EditorCommands.h"
#include "ui/window/MainWindow.h"

namespace vld {

namespace {

constexpr const char* kNoDisplay =
    "no display: use /batch for a run without the window, or set QT_QPA_PLATFORM";

const ErrorFile* startingErrorFile = nullptr;

// A display that goes away between the check and the window's start makes Qt give up with a fatal
// message, which would abort the program: it ends with the same message and status instead.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && startingErrorFile != nullptr) {
        startingErrorFile->Clear();
        startingErrorFile->Report(kNoDisplay);
        std::_Exit(static_cast<int>(ExitStatus::Unusable));
    }
    qt_message_output(type, context, message);
}

}  // namespace

ExitStatus RunInteractiveMode(int argc, char** argv, const std::vector<std::string>& arguments,
                              const ErrorFile& errorFile) {
    if (!DisplayAvailable(DisplaySettingsOfEnvironment())) {
        errorFile.Clear();
        errorFile.Report(kNoDisplay);
        return ExitStatus::Unusable;
    }
    startingErrorFile = &errorFile;
    const QtMessageHandler previous = qInstallMessageHandler(EndWithoutDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    startingErrorFile = nullptr;

    QtMessageSink sink;
    AppContext ctx(sink);
    ctx.Environment.DecimalSeparator = platform::LocaleDecimalSeparator();
    const StartResult result = RunStartRoutine(ctx, arguments, DefaultBatchSteps(), errorFile);
    if (!result.ShowWindow) {
        TerminateProgram(ctx);
        return result.Status;
    }
    {
        MainWindow window(ctx);
        new EditorCommands(window, ctx);  // owned by the window
        window.Start();
        QApplication::exec();
    }
    TerminateProgram(ctx);
    return ExitStatus::Success;
}

}  // namespace vld
