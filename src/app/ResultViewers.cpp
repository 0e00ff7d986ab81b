/*
 * Opens the saved results of an output and the batch's job table in outside viewers named in the
 * program ini. Both go through OpenInViewer, which looks up the viewer for a key and runs one
 * shell task with the quoted file as its argument.
 */
#include "app/ResultViewers.h"

#include <vector>

#include "app/viewers/ViewerProgram.h"
#include "base/PathUtilities.h"
#include "run/AppContext.h"
#include "services/FileUtilities.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"
#include "services/RunShell.h"

namespace vld {

namespace {

// Starts the viewer of the ini key with the argument text, when there is one.
void OpenInViewer(AppContext& ctx, const std::string& key, const std::string& argument) {
    // An empty name means no viewer was found for the key, and nothing starts.
    const std::string viewer = FindViewer(ctx.Messages, ctx.ProgramIniFile, key, true);
    if (viewer.empty()) {
        return;
    }
    std::vector<ShellTask> tasks(1);
    tasks[0].CommandLine = viewer + " " + argument;
    RunShellTasks(ctx.Messages, *ctx.Observer, ctx.ShellBusy, tasks);
}

}  // namespace

void ViewResults(AppContext& ctx, int output) {
    const BatchDefinition& batch = ctx.Batch;
    if (!batch.ResultsSaved) {
        ReportMessage(ctx.Messages, "You have to save the results first.", MsgBox::Information, "",
                      Level::Warning, true);
        return;
    }
    if (output < 1 || output > batch.NumberOfOutputVariables()) {
        return;
    }
    const OutputDefinition& definition = batch.Outputs[static_cast<std::size_t>(output - 1)];
    // An output whose function index is 0 has its own history file, unless the batch stores every
    // output in one file. Every other output reads the shared ResultsHisFile.
    const std::string file = definition.OutputFunctionIdx == 0 && !batch.StoreOutputInOneFile
                                 ? definition.OutputHisFile
                                 : batch.ResultsHisFile;
    // A missing file gets an error message instead of a viewer started on nothing.
    if (!FileExists(file)) {
        ReportMessage(ctx.Messages, "The defined file does not exist: " + file, MsgBox::Exclamation,
                      "Error:", Level::Error, true);
        return;
    }
    OpenInViewer(ctx, "HisViewer", "\"" + file + "\"");
}

void ViewJobList(AppContext& ctx) {
    BatchDefinition& batch = ctx.Batch;
    if (batch.ParInfoFile.empty()) {
        // The name is derived once and stored in the batch. For example, a DataPath ending in
        // "run1" gives "run1_par.csv" inside that folder.
        batch.ParInfoFile = JoinPath(batch.DataPath, SplitPath(batch.DataPath).fileName + "_par.csv");
    }
    if (!FileExists(batch.ParInfoFile)) {
        // A missing job table ends the call silently.
        return;
    }
    const int answer =
        ReportMessage(ctx.Messages,
                      "All information about the jobs is stored in the file: " + batch.ParInfoFile +
                          "\r\nDo you want to view this file?",
                      MsgBox::YesNo + MsgBox::Question, "", Level::Info, true);
    // Headless, ReportMessage returns Cancel, so the viewer never opens there.
    if (answer == Answer::Yes) {
        // Quoted like the result file, so a folder with blanks reaches the viewer as one argument.
        OpenInViewer(ctx, "AsciiViewer", "\"" + batch.ParInfoFile + "\"");
    }
}

}  // namespace vld
