#include "services/StartedLines.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "services/FileUtilities.h"
#include "services/Reporter.h"

namespace vld {

namespace {

std::string VersionText() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d.%03d", VLDBATCH_VERSION_MAJOR, VLDBATCH_VERSION_MINOR,
                  VLDBATCH_VERSION_PATCH);
    return text;
}

}  // namespace

void AddStartedLines(Reporter& messages, const std::string& commandLine) {
    clsXMLFloxDiagnostics& diagnostics = *messages.Diagnostics;
    diagnostics.AddLine(Level::Info, "Started", false, true);
    diagnostics.AddLine(Level::Debug, "Commandline = " + commandLine, false, true);
    diagnostics.AddLine(Level::Debug, "Startup directory = " + platform::CurrentDirectory(), false, true);
    diagnostics.AddLine(Level::Debug,
                        "Current version of " + messages.ExecutableName + " = " + VersionText() + ", " +
                            DefaultDateTimeText(ProgramFileDate()),
                        true, true);
}

}  // namespace vld
