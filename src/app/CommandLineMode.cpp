#include "app/CommandLineMode.h"

#include "app/HeadlessMessageSink.h"
#include "app/StartRoutine.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"

namespace vld {

ExitStatus RunCommandLineMode(const std::vector<std::string>& arguments, const ErrorFile& errorFile) {
    HeadlessMessageSink sink(errorFile);
    AppContext ctx(sink);
    ctx.Environment.DecimalSeparator = platform::LocaleDecimalSeparator();
    return RunStartRoutine(ctx, arguments, DefaultBatchSteps(), errorFile).Status;
}

}  // namespace vld
