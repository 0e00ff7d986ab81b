/*
 * Provides helpers shared by the viewer commands: finding a viewer program named in the program
 * ini, reporting a caught failure with the handler's name, and quoting a path for a command line.
 */
#include "app/viewers/ViewerProgram.h"

#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/IniAccess.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

std::string FindViewer(Reporter& messages, const std::string& programIniFile, const std::string& key,
                       bool withKeyHint) {
    const std::string viewer = IniAccess::ReadIniValue("General", key, "", programIniFile);
    // An empty key gets a warning and a value naming no existing file gets a critical error. Both
    // cases return empty, and the callers treat empty as the signal to stop.
    if (viewer.empty()) {
        const std::string hint =
            withKeyHint ? "\r\nUse key [General]" + key + "=... to define the viewer executable." : "";
        ReportMessage(messages, "No viewer defined in inifile " + programIniFile + hint, MsgBox::Exclamation,
                      "Warning:", Level::Info, true);
        return "";
    }
    if (!FileExists(viewer)) {
        ReportMessage(messages, "Viewer can not be found or is not defined!", MsgBox::Critical, "",
                      Level::Error, true);
        return "";
    }
    return viewer;
}

void ReportViewerFailure(Reporter& messages, const std::string& handler) {
    // CurrentFailure reads the failure that is currently being handled, which is why this call has
    // to sit inside a catch block.
    const Failure failure = CurrentFailure();
    ReportMessage(messages,
                  "Error in Form frmMain." + handler + ": " + std::to_string(failure.number) + "\r\n" +
                      failure.description(),
                  MsgBox::Information, "", Level::Info, true);
}

std::string QuotedWhenBlank(const std::string& path) {
    // Only a blank triggers quoting. C:\My Tools\v.exe comes back in double quotes, while a path
    // with no blank is returned unchanged.
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace vld
