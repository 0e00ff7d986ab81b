/*
 * Tests StartBatchRun, which prepares a project, runs its batch through JobLoopSteps and gives the
 * project back. The fixture builds a project folder P.lit with case "1", a work folder, a cmtwork
 * folder and the marker closed.cmt. Locked() reads a missing marker as a held lock. The update
 * step records the current directory, so an empty runDirectory proves that no job started. Each
 * test checks that a run, whether it succeeds or fails, restores the starting directory and puts
 * the marker back, except where StartBatchRun refuses before it locks. ctx, sink, dir and Lines()
 * come from test::CommandLineContext.
 */
#include "run/BatchRun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "casemanager/ProjectRunLock.h"
#include "run/RunTestSupport.h"

namespace vld {
namespace {

namespace fs = std::filesystem;
using test::WriteFile;

// File > Save of the window: succeeds by giving the batch its data path, or fails as a cancelled
// Save As does.
class SavingObserver : public RunObserver {
  public:
    // Counts every call. On success it stores the relative path "results", which StartBatchRun is
    // expected to turn into an absolute path.
    bool SaveBatch() override {
        ++saves;
        if (succeeds) {
            batch->DataPath = "results";
        }
        return succeeds;
    }
    // Must point at ctx.Batch before any save is asked for; the fixture constructor sets it.
    BatchDefinition* batch = nullptr;
    bool succeeds = true;
    int saves = 0;
};

// The base case "1" of a free project, no simulation program, and an input update that records where
// it ran.
class StartBatchRunTest : public ::testing::Test, protected test::CommandLineContext {
  protected:
    // Builds a project with one case whose description names its network file. The marker
    // closed.cmt starts out present, so the project starts unlocked. The batch holds one job and a
    // relative DataPath.
    StartBatchRunTest() {
        fs::create_directories(project / "1");
        fs::create_directories(project / "work");
        fs::create_directories(project / "cmtwork");
        WriteFile(Project("closed.cmt"), "");
        WriteFile(Project("casedraw.cmt"), "1\r\nFLOW\r\n");
        WriteFile(Project("1/casedesc.cmt"), "FLOW\r\nI ..\\1\\network.tp\r\n");
        WriteFile(Project("1/network.tp"), "network");
        ctx.Observer = &observer;
        observer.batch = &ctx.Batch;
        ctx.Environment.CurrentCase.ProjectDir = project.string();
        BatchDefinition& batch = ctx.Batch;
        batch.CaseDir = Project("1");
        batch.CmtWorkDir = Project("cmtwork");
        batch.WorkDir = Project("work");
        batch.DataPath = "results";
        batch.NumberOfJobs = 1;
        // The per-job arrays are indexed from 1, so sizing them for one job makes StoreDir[1]
        // valid.
        batch.JobName.Recreate(1);
        batch.StoreDir.Recreate(1);
        // Records where the job loop runs and fails on demand through updateSucceeds.
        steps.UpdateDataFilesForCurrentJob = [this](AppContext&, BatchDefinition&, int) {
            runDirectory = fs::current_path();
            return updateSucceeds;
        };
    }
    std::string Project(const std::string& name) const { return (project / name).string(); }
    // A lock takes closed.cmt away and unlocking writes it back, so a missing file means locked.
    bool Locked() const { return !fs::exists(project / "closed.cmt"); }

    fs::path project = dir.path() / "P.lit";
    SavingObserver observer;
    JobLoopSteps steps;
    fs::path runDirectory;
    bool updateSucceeds = true;
};

TEST_F(StartBatchRunTest, RunsInThePreparedWorkDirectoryAndGivesEverythingBack) {
    const fs::path start = fs::current_path();
    // After success the directory is restored and the case description is copied into cmtwork.
    // DataPath "results" becomes start/results, and job 1 stores into its Job00001 subfolder.
    ASSERT_TRUE(StartBatchRun(ctx, steps));
    EXPECT_EQ(runDirectory, project / "cmtwork");
    EXPECT_EQ(fs::current_path(), start);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(fs::exists(project / "cmtwork/casedesc.cmt"));
    EXPECT_TRUE(ctx.Batch.ResultsPresent);
    EXPECT_EQ(ctx.Batch.DataPath, (start / "results").string());
    EXPECT_EQ(ctx.Batch.StoreDir[1], (start / "results/Job00001").string());
}

TEST_F(StartBatchRunTest, FailuresStillRestoreTheDirectoryAndUnlock) {
    struct Case {
        std::function<void()> arrange;
        std::string line;
    };
    // Three failure cases. A missing case description fails the preparation, a failing update
    // fails the simulations, and a missing cmtwork fails the directory change with error 76, which
    // quotes both directories.
    const Case cases[] = {
        {[this] { fs::remove(project / "1/casedesc.cmt"); }, "1 Error occurred while preparing the files! "},
        {[this] { updateSucceeds = false; }, "1 Error while running the simulations. "},
        {[this] { fs::remove_all(project / "cmtwork"); },
         "1 Error 76 (Path not found: " + Project("cmtwork") +
             ") in procedure mnuBatchRun_Click of Form frmMain Workdir = " + Project("cmtwork") +
             " remDir = " + fs::current_path().string() + " action  = ChDir"},
    };
    for (const Case& c : cases) {
        c.arrange();
        const fs::path start = fs::current_path();
        EXPECT_FALSE(StartBatchRun(ctx, steps)) << c.line;
        EXPECT_EQ(Lines().back(), c.line);
        EXPECT_EQ(fs::current_path(), start);
        EXPECT_FALSE(Locked()) << c.line;
        // Undoes every case's arrangement so that the next case fails only for its own reason.
        WriteFile(Project("1/casedesc.cmt"), "FLOW\r\n");
        fs::create_directories(project / "cmtwork");
        updateSucceeds = true;
    }
}

TEST_F(StartBatchRunTest, BatchWithoutJobsFailsBeforeTheProjectIsTouched) {
    // With zero jobs the run is refused before locking. The marker is removed first, so a lock
    // would have recreated it; Locked() still being true proves the project was never touched.
    ctx.Batch.NumberOfJobs = 0;
    fs::remove(project / "closed.cmt");  // a lock would take it over and put it back
    EXPECT_FALSE(StartBatchRun(ctx, steps));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1 The batch holds no jobs: nothing was run."}));
    EXPECT_TRUE(runDirectory.empty());
    EXPECT_TRUE(Locked());
}

// In command-line mode a missing marker with no live holder is taken over with a level-2 warning,
// and the marker is restored at the end.
TEST_F(StartBatchRunTest, LockedProjectIsTakenOverInCommandLineMode) {
    fs::remove(project / "closed.cmt");
    ASSERT_TRUE(StartBatchRun(ctx, steps));
    EXPECT_FALSE(Locked());
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(
        lines.front(),
        "2 Project was already in use, previous simulation probably crashed. Project settings are corrected "
        "to continue the simulation.");
}

// The marker is missing because a run that is still alive holds the project: it is not taken over.
TEST_F(StartBatchRunTest, ProjectHeldByALiveRunIsLeftAlone) {
    // A real ProjectRunLock backs the missing marker with a live holder. StartBatchRun then sets
    // ProjectInUse and fails without running. After release, and with the marker restored, the
    // next run succeeds and clears the flag.
    ProjectRunLock liveRun;
    ASSERT_TRUE(liveRun.Take(ctx.CaseManager(), project.string()));
    fs::remove(project / "closed.cmt");
    EXPECT_FALSE(StartBatchRun(ctx, steps));
    EXPECT_TRUE(ctx.ProjectInUse);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(runDirectory.empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"1 project in use by another run"});

    liveRun.Release();
    WriteFile(Project("closed.cmt"), "");
    EXPECT_TRUE(StartBatchRun(ctx, steps));
    EXPECT_FALSE(ctx.ProjectInUse);
}

TEST_F(StartBatchRunTest, WithoutCaseManagerNothingIsLockedOrPrepared) {
    // RunFromTempDirWithoutCMT still runs in cmtwork but takes no lock and copies no case
    // description. The second run shows that PostMode on its own also skips the copy.
    ctx.RunFromTempDirWithoutCMT = true;
    fs::remove(project / "closed.cmt");  // would be taken over and recreated by a lock
    ASSERT_TRUE(StartBatchRun(ctx, steps));
    EXPECT_EQ(runDirectory, project / "cmtwork");
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(fs::exists(project / "cmtwork/casedesc.cmt"));

    ctx.RunFromTempDirWithoutCMT = false;
    WriteFile(Project("closed.cmt"), "");
    ctx.PostMode = true;
    ASSERT_TRUE(StartBatchRun(ctx, steps));
    EXPECT_FALSE(fs::exists(project / "cmtwork/casedesc.cmt"));
}

TEST_F(StartBatchRunTest, WindowAsksToSaveAnUnsavedBatchFirst) {
    // A DataPath of blanks counts as unsaved. The answers are consumed in order across three runs.
    // No declines the save without calling SaveBatch, and nothing is locked. Yes with a failing
    // save stops before any job. Yes with a working save runs and loads the allowed parameters.
    ctx.Messages.BatchMode = false;
    ctx.Batch.DataPath = "  ";
    sink.answers = {Answer::No, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(StartBatchRun(ctx, steps));
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(runDirectory.empty());
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(
        sink.boxes[0].prompt,
        "Before running the simulation the Veldo Batch definition File (VBF)\r\nhas to be saved.\r\n\r\n"
        "Do you want to save the VBF-file now?");
    EXPECT_EQ(sink.boxes[0].buttons, MsgBox::YesNo + MsgBox::Question);
    EXPECT_EQ(sink.boxes[0].title, "Save File Confirmation");

    observer.succeeds = false;
    EXPECT_FALSE(StartBatchRun(ctx, steps));
    EXPECT_EQ(observer.saves, 1);
    EXPECT_TRUE(runDirectory.empty());

    observer.succeeds = true;
    EXPECT_TRUE(StartBatchRun(ctx, steps));
    EXPECT_EQ(observer.saves, 2);
    EXPECT_TRUE(ctx.AllowedParametersLoaded);
}

}  // namespace
}  // namespace vld
