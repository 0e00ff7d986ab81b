/*
 * Writes the four lines that open a run's diagnostics through the reporter's diagnostics object,
 * each with time information added.
 */
#include "services/StartedLines.h"

#include "platform/FileSystem.h"
#include "services/FileUtilities.h"
#include "services/ProgramVersion.h"
#include "services/Reporter.h"

namespace vld {

void AddStartedLines(Reporter& messages, const std::string& commandLine) {
    clsXMLFloxDiagnostics& diagnostics = *messages.Diagnostics;
    diagnostics.AddLine(Level::Info, "Started", false, true);
    diagnostics.AddLine(Level::Debug, "Commandline = " + commandLine, false, true);
    diagnostics.AddLine(Level::Debug, "Startup directory = " + platform::CurrentDirectory(), false, true);
    // Only this last line asks for a flush, so all four lines reach the file together.
    diagnostics.AddLine(Level::Debug,
                        "Current version of " + messages.ExecutableName + " = " + ProgramVersion() + ", " +
                            DefaultDateTimeText(ProgramFileDate()),
                        true, true);
}

}  // namespace vld
