/*
 * Writes the four opening lines of a diagnostics file through ctx.Diagnostics: one Info line
 * saying "Started", then Debug lines with the command line, the current directory, and the version
 * text built from the build's version macros together with the program file's date.
 */
#include "app/StartedLines.h"

#include <cstdio>

#include "app/AppContext.h"
#include "casefiles/FileUtilities.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

std::string VersionText() {
    char text[32];
    // The minor number is padded to two digits and the patch to three, so major 1, minor 2, patch
    // 3 prints as "1.02.003"; the 32-byte buffer bounds the text.
    std::snprintf(text, sizeof text, "%d.%02d.%03d", VLDBATCH_VERSION_MAJOR, VLDBATCH_VERSION_MINOR,
                  VLDBATCH_VERSION_PATCH);
    return text;
}

}  // namespace

void AddStartedLines(AppContext& ctx) {
    clsXMLFloxDiagnostics& diagnostics = *ctx.Diagnostics;
    diagnostics.AddLine(Level::Info, "Started", false, true);
    diagnostics.AddLine(Level::Debug, "Commandline = " + ctx.CommandLine, false, true);
    diagnostics.AddLine(Level::Debug, "Startup directory = " + platform::CurrentDirectory(), false, true);
    diagnostics.AddLine(Level::Debug,
                        "Current version of " + ctx.ExecutableName + " = " + VersionText() + ", " +
                            DefaultDateTimeText(ProgramFileDate()),
                        true, true);
}

}  // namespace vld
