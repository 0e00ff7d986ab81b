#include "run/BatchRun.h"

#include "base/EntityTokens.h"
#include "base/PathUtilities.h"
#include "batch/BatchJobs.h"
#include "casemanager/ProjectControl.h"
#include "casemanager/ProjectRunLock.h"
#include "modelinput/AllowedParameters.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "run/JobLoop.h"
#include "run/WorkDirectory.h"
#include "services/BatchErrors.h"
#include "services/BusyCursor.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// One run of StartBatchRun. The name of the step being done goes into the report of an unexpected
// failure.
class BatchRun {
  public:
    BatchRun(AppContext& ctx, const JobLoopSteps& steps) : ctx_(ctx), batch_(ctx.Batch), steps_(steps) {}

    bool Start() {
        ctx_.ProjectInUse = false;
        bool result = false;
        try {
            result = Run();
        } catch (...) {
            ReportFailure(CurrentFailure());
        }
        GiveBack();
        ctx_.Observer->BusyCursor(false);
        return result;
    }

  private:
    bool Run() {
        if (batch_.NumberOfJobs < 1) {
            Report("The batch holds no jobs: nothing was run.", MsgBox::Critical);
            return false;
        }
        if (!SavedOrAgreedToSave()) {
            return false;
        }
        LoadAllowedParameters();
        const std::string& projectDir = ctx_.Environment.CurrentCase.ProjectDir;
        step_ = "CheckProjectVersion";
        if (!CheckProjectVersion(ctx_.CaseManager(), projectDir)) {
            return false;
        }
        step_ = "LockProject";
        if (!runLock_.Take(ctx_.CaseManager(), projectDir)) {
            ctx_.ProjectInUse = true;
            return false;
        }
        locked_ = LockProject(ctx_.CaseManager(), projectDir);
        if (!locked_) {
            return false;
        }
        EnterCmtWorkDir();
        if (batch_.ItemsDeleted) {
            step_ = "ClearBatchDataStructure";
            ClearBatchDataStructure(batch_);
        }
        if (!ctx_.PostMode && !ctx_.RunFromTempDirWithoutCMT) {
            step_ = "PrepareFiles";
            if (!PrepareFiles(ctx_, batch_)) {
                Report("Error occurred while preparing the files!\r\n", MsgBox::Critical);
                return false;
            }
        }
        step_ = "RunBatch";
        if (!RunBatch(ctx_, batch_, steps_)) {
            Report("Error while running the simulations.\r\n", MsgBox::Critical);
            return false;
        }
        batch_.ResultsPresent = true;
        return true;
    }

    // A window's run needs a saved batch: its results go under the batch's data path.
    bool SavedOrAgreedToSave() {
        if (ctx_.Messages.BatchMode || !entity::TrimBlanks(batch_.DataPath).empty()) {
            return true;
        }
        const int answer =
            ReportMessage(ctx_.Messages,
                          "Before running the simulation the Veldo Batch definition File (VBF)\r\n"
                          "has to be saved.\r\n\r\nDo you want to save the VBF-file now?",
                          MsgBox::YesNo + MsgBox::Question, "Save File Confirmation", Level::Info, true);
        // A save that did not happen (a cancelled Save As, a file that could not be written) runs nothing.
        return answer == Answer::Yes && ctx_.Observer->SaveBatch() &&
               !entity::TrimBlanks(batch_.DataPath).empty();
    }

    // The window's editors and run use the tables of what the base case lets vary; one read per load.
    void LoadAllowedParameters() {
        if (ctx_.AllowedParametersLoaded || ctx_.Messages.BatchMode) {
            return;
        }
        step_ = "GetAllowedParameters";
        const BusyCursor busy(*ctx_.Observer);
        GetAllowedParameters(ctx_.Messages, *ctx_.FileNames, batch_, ctx_.AllowedParameters, ctx_.RRLists);
        ctx_.AllowedParametersLoaded = true;
    }

    void EnterCmtWorkDir() {
        ctx_.Observer->BusyCursor(true);
        remembered_ = platform::CurrentDirectory();
        ctx_.RunStartDirectory = remembered_;
        // A relative data path means the folder the run was started from, not the work directory in
        // which the jobs store their folders.
        MakeAbsolutePath(batch_.DataPath);
        ctx_.RunMaindir = ctx_.Environment.Maindir;
        MakeAbsolutePath(ctx_.RunMaindir);
        step_ = "ChDir";
        if (!platform::ChangeDirectory(batch_.CmtWorkDir)) {
            throw Failure(76, "Path not found: " + batch_.CmtWorkDir);
        }
    }

    // The directory and the lock go back whether the run succeeded, failed or broke off.
    void GiveBack() {
        ctx_.RunMaindir.clear();
        ctx_.RunStartDirectory.clear();
        if (!remembered_.empty() && !platform::ChangeDirectory(remembered_)) {
            step_ = "Error ChDir";
            ReportFailure(Failure(76, "Path not found: " + remembered_));
        }
        if (locked_) {
            step_ = "UnLockProject";
            UnLockProject(ctx_.CaseManager(), ctx_.Environment.CurrentCase.ProjectDir);
        }
        // Last, so the next run to take the project finds the marker back.
        runLock_.Release();
    }

    void Report(const std::string& text, int icon) {
        ReportMessage(ctx_.Messages, text, icon, "", Level::Error, true);
    }

    void ReportFailure(const Failure& failure) {
        ReportMessage(ctx_.Messages,
                      ProcedureErrorText(failure, "mnuBatchRun_Click of Form frmMain") + "\r\nWorkdir = " +
                          batch_.CmtWorkDir + "\r\nremDir = " + remembered_ + "\r\naction  = " + step_,
                      MsgBox::Information, "", Level::Error, true);
    }

    AppContext& ctx_;
    BatchDefinition& batch_;
    const JobLoopSteps& steps_;
    std::string step_;
    std::string remembered_;
    ProjectRunLock runLock_;
    bool locked_ = false;
};

}  // namespace

bool StartBatchRun(AppContext& ctx) {
    return StartBatchRun(ctx, DefaultJobLoopSteps());
}

bool StartBatchRun(AppContext& ctx, const JobLoopSteps& steps) {
    return BatchRun(ctx, steps).Start();
}

}  // namespace vld
