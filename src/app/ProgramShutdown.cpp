#include "app/ProgramShutdown.h"

#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

void DeleteFilesIn(AppContext& ctx, const std::string& directory) {
    if (directory.empty()) {
        return;
    }
    // The project folder holds the case manager's own files (the case list, the lock marker, ...).
    const std::string& project = ctx.Environment.CurrentCase.ProjectDir;
    if (!project.empty() && platform::IsSameOrInside(project, directory)) {
        ReportMessage(
            ctx.Messages,
            "The working directory " + directory + " is not cleared: it holds the project " + project,
            MsgBox::Exclamation, "Warning:", Level::Warning, true);
        return;
    }
    for (const std::string& name : platform::ListFiles(directory, "*")) {
        platform::RemoveFile(directory + "/" + name);
    }
}

}  // namespace

bool UnloadProgram(AppContext& ctx, bool changed, const std::function<bool()>& save) {
    // Headless, every question is answered Cancel, which would cancel the unload and leave the
    // program running without a window: there the changes are not asked about.
    if (!changed || ctx.Messages.BatchMode) {
        return true;
    }
    const int answer = ReportMessage(ctx.Messages, "Do you want to save the changes?",
                                     MsgBox::YesNoCancel + MsgBox::Question, "", Level::Info, true);
    if (answer == Answer::Yes) {
        return save();
    }
    return answer != Answer::Cancel;
}

void TerminateProgram(AppContext& ctx) {
    // The work directories of a project that another run holds are that run's.
    if (ctx.Batch.ClearWorkingDirectories && !ctx.ProjectInUse) {
        DeleteFilesIn(ctx, platform::ResolveCase(ctx.Batch.CmtWorkDir));
        DeleteFilesIn(ctx, platform::ResolveCase(ctx.Batch.WorkDir));
    }
    if (ctx.Messages.Diagnostics) {
        ctx.Messages.Diagnostics->AddLine(Level::Info, "Closed", true, true);
        ctx.Messages.Diagnostics.reset();
    }
}

}  // namespace vld
