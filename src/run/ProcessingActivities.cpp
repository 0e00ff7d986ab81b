/*
 * Runs a batch's list of processing activities in order. Each activity deletes, copies or moves
 * files, or runs a shell command through ActivityRun. Before each file operation the step text is
 * set, so an exception caught in RunProcessingActivities can name what was being done. File errors
 * are reported but do not stop the list. The list stops only when a run task's diagnostics shows
 * errors in batch mode, and the result is then false. The busy cursor is on for the whole list and
 * is switched off on both returns.
 */
#include "run/ProcessingActivities.h"

#include "base/EntityTokens.h"
#include "platform/FileSystem.h"
#include "run/ActivityFiles.h"
#include "run/AppContext.h"
#include "services/BatchErrors.h"
#include "services/FileUtilities.h"
#include "services/ReportMessage.h"
#include "services/RunShell.h"

namespace vld {

namespace {

void ReportProgress(AppContext& ctx, int i, const std::string& text) {
    ReportMessage(ctx.Messages, "ProcessActivity " + std::to_string(i) + text, MsgBox::Information, "",
                  Level::Debug, true);
}

void ReportFileError(AppContext& ctx, const std::string& step, const std::string& error) {
    ReportMessage(ctx.Messages, step + ": " + error, MsgBox::Information, "Error:", Level::Info, true);
}

// One activity. step receives the text of what is being done, for the report of an unexpected
// failure. False when a run task did not succeed.
class ActivityRun {
  public:
    ActivityRun(AppContext& ctx, const Activity& activity, int i, std::string& step)
        : ctx_(ctx), activity_(activity), i_(i), step_(step) {}

    bool Do() {
        switch (activity_.Action) {
            case ActivityAction::Destroy:
                Destroy();
                return true;
            case ActivityAction::Copy:
                Copy();
                return true;
            case ActivityAction::Move:
                Move();
                return true;
            case ActivityAction::Run:
                return Run();
        }
        // An Action value outside the four cases falls out of the switch. It is reported at debug
        // level and counts as done, so the list goes on.
        ReportProgress(ctx_, i_,
                       " has unknown enumeration " + std::to_string(static_cast<int>(activity_.Action)));
        return true;
    }

  private:
    void Destroy() {
        ReportProgress(ctx_, i_, ": Destroy " + activity_.Source);
        step_ = "Could not delete the file: " + activity_.Source;
        // A delete that fails is reported at info level only, and the activity still counts as
        // done.
        if (std::string error; !DeleteFiles(activity_.Source, error)) {
            ReportFileError(ctx_, step_, error);
        }
    }

    void Copy() {
        ReportProgress(ctx_, i_, ": Copy " + activity_.Source + " to " + activity_.Target);
        step_ = "Could not copy the file(s): " + activity_.Source + " to " + activity_.Target;
        if (std::string error; !CopyFiles(activity_.Source, activity_.Target, error)) {
            ReportFileError(ctx_, step_, error);
        }
    }

    void Move() {
        ReportProgress(ctx_, i_, ": Move " + activity_.Source + " to " + activity_.Target);
        // A target that is the source itself (in another letter case, say) is not in the way.
        if (FileExists(activity_.Target) && !platform::SameFile(activity_.Source, activity_.Target)) {
            step_ = "Could not kill during move the original file: " + activity_.Target;
            if (std::string error; !DeleteFiles(activity_.Target, error)) {
                ReportFileError(ctx_, step_, error);
            }
        }
        // The move runs whether or not clearing the target succeeded. A failure here is reported
        // and does not end the list.
        step_ = "Could not move file(s): " + activity_.Source + " to " + activity_.Target;
        if (std::string error; !MoveFiles(activity_.Source, activity_.Target, error)) {
            ReportFileError(ctx_, step_, error);
        }
    }

    bool Run() {
        std::vector<ShellTask> tasks(1);
        ShellTask& task = tasks[0];
        // Surrounding blanks are trimmed, so the command run, the step text and the progress line
        // all use the trimmed form.
        task.CommandLine = std::string(entity::TrimBlanks(activity_.TaskRun));
        task.ShowMode = 0;
        step_ = "Could not run: " + task.CommandLine;
        ReportProgress(ctx_, i_, ": Run " + task.CommandLine);
        RunShellTasks(ctx_.Messages, *ctx_.Observer, ctx_.ShellBusy, tasks);
        // A task is judged only in batch mode, with a diagnostics file named for it and an open
        // run diagnostics file. Otherwise it counts as succeeded, whatever it did.
        if (!ctx_.Messages.BatchMode || activity_.TaskRunDiagnosticsFile.empty() ||
            !ctx_.Messages.Diagnostics) {
            return true;
        }
        bool errorsFound = false;
        // The task's own diagnostics lines join the run's diagnostics file. errorsFound tells
        // whether those lines held errors, and then the list stops with false.
        ctx_.Messages.Diagnostics->AppendFile(activity_.TaskRunDiagnosticsFile, errorsFound);
        if (errorsFound) {
            ReportMessage(ctx_.Messages, "Task not successful: " + task.CommandLine, MsgBox::Critical, "",
                          Level::Error, true);
            return false;
        }
        return true;
    }

    AppContext& ctx_;
    const Activity& activity_;
    const int i_;
    std::string& step_;
};

}  // namespace

bool RunProcessingActivities(AppContext& ctx, const ProcessingActivities& activities) {
    ctx.Observer->BusyCursor(true);
    int i = 0;
    for (const Activity& activity : activities.Activities) {
        // A fresh step for each activity means the catch below names only this activity's last
        // step. It is empty when the failure came before any step was set.
        std::string step;
        try {
            if (!ActivityRun(ctx, activity, ++i, step).Do()) {
                // The cursor is switched off here too, because this early return skips the one at
                // the end.
                ctx.Observer->BusyCursor(false);
                return false;
            }
        } catch (...) {
            // An unexpected failure is reported with the step text, and the loop moves on to the
            // next activity. It does not make the result false.
            ReportMessage(ctx.Messages,
                          "Error during Post processing in FLOX-VLDBatch: " + CurrentFailure().description() +
                              "\r\n" + step,
                          MsgBox::Exclamation, "Error:", Level::Error, true);
        }
    }
    ctx.Observer->BusyCursor(false);
    ReportMessage(ctx.Messages, "Files copied/moved/deleted succesfully.", MsgBox::Information, "",
                  Level::Debug, true);
    return true;
}

}  // namespace vld
