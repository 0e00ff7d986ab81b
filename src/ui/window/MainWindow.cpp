/*
 * Runs the main window: it builds the menus and widgets, creates the job grid model and the run
 * observer, and routes each menu item, button and grid event to the batch commands working on the
 * shared AppContext. The running_ flag gates the commands that load, save, change or run a batch,
 * and SetRunning brackets each run to turn those commands and grid editing off and back on.
 * Unsaved changes are the window's modified flag, shown by the title's [*] marker. Start must be
 * called once after construction to set up a new batch, read the recent files and show the window.
 */
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

#include "app/BatchSave.h"
#include "app/OpenBatchFile.h"
#include "app/ProgramShutdown.h"
#include "app/ResultViewers.h"
#include "app/RunMultiple.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "run/BatchRun.h"
#include "run/OutputLoading.h"
#include "run/OutputSaving.h"
#include "services/ReportMessage.h"
#include "ui/grid/JobGridModel.h"
#include "ui/grid/JobGridView.h"
#include "ui/viewers/ResultViewerCommands.h"
#include "ui/window/BatchFileDialogs.h"
#include "ui/window/SimulationsRunningNotice.h"
#include "ui/window/WindowRunObserver.h"

namespace vld {

MainWindow::MainWindow(AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName("frmMain");
    // The [*] placeholder shows the modified marker whenever setWindowModified is set, so
    // SetChanged alone drives it.
    setWindowTitle(QString(kCaption) + "[*]");
    auto* central = new QWidget(this);
    setCentralWidget(central);
    menus_ = BuildMainMenus(*this);
    widgets_ = BuildMainWidgets(*central, *statusBar());
    // The model is made before the observer, which takes a reference to it, and before ConnectGrid
    // connects its signal.
    grid_ = new JobGridModel(ctx_.Messages, this);
    widgets_.Grid->SetGridModel(grid_);
    notice_ = new SimulationsRunningNotice(kCaption, this);
    observer_ = std::make_unique<WindowRunObserver>(*this, *widgets_.StatusText, *grid_, *notice_,
                                                    [this] { return Save(); });
    // Run code reaches the window through ctx_.Observer from here on; the destructor takes it
    // back.
    ctx_.Observer = observer_.get();
    // viewers_ must exist before ConnectCommands and ConnectGrid connect actions to it.
    viewers_ = new ResultViewerCommands(ctx_, *widgets_.Grid, *this, [this] { SetChanged(true); });
    const int character = fontMetrics().averageCharWidth();
    // The first size is 118 average characters wide and 36 lines high, so it follows the font.
    resize(118 * character, 36 * fontMetrics().lineSpacing());
    ConnectCommands();
    ConnectGrid();
    ConnectEditors();
    // Keys are dropped while an outside program runs, shortcuts included.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The null observer replaces this one only while ctx_ still points here, so a later
    // replacement is left alone and run code never reaches a destroyed window.
    if (ctx_.Observer == observer_.get()) {
        ctx_.Observer = &ctx_.NullObserver;
    }
}

void MainWindow::Start() {
    // The window starts on the new-batch file name until a batch is opened or saved.
    ctx_.Batch.BatchFile = kNewBatchFile;
    recent_.Load(ctx_.Settings.UserIniFile);
    // The recent slots are filled only after the list is read from the user ini file.
    RebuildRecentMenu();
    ShowBatchFile();
    UpdateRunEnabled();
    show();
}

void MainWindow::ConnectCommands() {
    connect(menus_.FileOpen, &QAction::triggered, this, &MainWindow::OpenFromDialog);
    connect(menus_.FileSave, &QAction::triggered, this, &MainWindow::Save);
    connect(menus_.FileSaveAs, &QAction::triggered, this, &MainWindow::SaveAs);
    for (int n = 1; n <= MainMenus::kRecentSlots; ++n) {
        // n is captured by value, so slot n opens the n-th recent path as listed at the time of
        // the click.
        connect(menus_.Recent[static_cast<std::size_t>(n - 1)], &QAction::triggered, this,
                [this, n] { OpenRecentFile(n); });
    }
    connect(menus_.FileExit, &QAction::triggered, this, &MainWindow::close);
    // Run is rechecked each time the Batch menu opens, so it reflects the current lists and run
    // state.
    connect(menus_.Batch, &QMenu::aboutToShow, this, &MainWindow::UpdateRunEnabled);
    connect(menus_.BatchRun, &QAction::triggered, this, &MainWindow::Run);
    connect(menus_.BatchRunMultiple, &QAction::triggered, this, &MainWindow::RunMultipleFiles);
    connect(menus_.BatchLoadOutput, &QAction::triggered, this, &MainWindow::LoadOutput);
    connect(menus_.BatchSaveOutput, &QAction::triggered, this, &MainWindow::SaveOutput);
    connect(menus_.ToolsSideViewPaths, &QAction::triggered, viewers_,
            &ResultViewerCommands::GetSideViewPaths);
    // Flipped is rechecked each time the Table menu opens; ToggleFlipped checks again for the
    // shortcut.
    connect(menus_.Table, &QMenu::aboutToShow, this, &MainWindow::UpdateFlippedEnabled);
    connect(menus_.ToolsFlipped, &QAction::triggered, this, &MainWindow::ToggleFlipped);
    connect(menus_.HelpContents, &QAction::triggered, this, &MainWindow::ShowHelp);
}

void MainWindow::ConnectEditors() {
    const auto request = [this](QPushButton* button, Editor editor) {
        // The window only emits editorRequested with the editor kind; whoever connects to the
        // signal opens the editor.
        connect(button, &QPushButton::clicked, this, [this, editor] { emit editorRequested(editor); });
    };
    request(widgets_.ParameterAdd, Editor::ParameterSetAdd);
    request(widgets_.ParameterEdit, Editor::ParameterSetEdit);
    request(widgets_.ParameterDelete, Editor::ParameterSetDelete);
    request(widgets_.OutputAdd, Editor::OutputAdd);
    request(widgets_.OutputEdit, Editor::OutputEdit);
    request(widgets_.OutputDelete, Editor::OutputDelete);
    request(widgets_.Browse, Editor::BaseCase);
    connect(menus_.ToolsOptions, &QAction::triggered, this,
            [this] { emit editorRequested(Editor::Options); });
    connect(menus_.HelpAbout, &QAction::triggered, this, [this] { emit editorRequested(Editor::About); });
    // Selecting a line offers its "&Delete" and "&Edit".
    connect(widgets_.Parameters, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 means no current line; during a run both buttons stay off.
        widgets_.ParameterDelete->setEnabled(row >= 0 && !running_);
        widgets_.ParameterEdit->setEnabled(row >= 0 && !running_);
    });
    connect(widgets_.Outputs, &QListWidget::currentRowChanged, this, [this](int row) {
        widgets_.OutputDelete->setEnabled(row >= 0 && !running_);
        widgets_.OutputEdit->setEnabled(row >= 0 && !running_);
    });
}

void MainWindow::ConnectGrid() {
    connect(grid_, &JobGridModel::jobNameEdited, this, [this] { SetChanged(true); });
    connect(widgets_.Grid, &QWidget::customContextMenuRequested, this, &MainWindow::ShowPopup);
    // Clicks and selection changes both recheck the result buttons, since a click on a cell
    // already selected leaves the selection as it was.
    connect(widgets_.Grid, &QAbstractItemView::clicked, this, &MainWindow::UpdateResultButtons);
    connect(widgets_.Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::UpdateResultButtons);
    connect(menus_.PopupViewResults, &QAction::triggered, this, &MainWindow::ViewResultsOfCurrentCell);
    connect(menus_.PopupViewJoblist, &QAction::triggered, this, [this] { ViewJobList(ctx_); });
    connect(widgets_.Maps, &QPushButton::clicked, viewers_, &ResultViewerCommands::ShowMaps);
    connect(widgets_.Sideview, &QPushButton::clicked, viewers_,
            &ResultViewerCommands::ShowSideViewFromButton);
    connect(menus_.PopupMaps, &QAction::triggered, viewers_, &ResultViewerCommands::ShowMaps);
    connect(menus_.PopupSideView, &QAction::triggered, viewers_, &ResultViewerCommands::ShowSideView);
}

// ---- Loading and saving ----

bool MainWindow::OpenBatch(const std::string& batchFile) {
    // The lists and grid are emptied before loading, so a failed load shows nothing of the
    // previous batch.
    widgets_.Parameters->clear();
    widgets_.Outputs->clear();
    grid_->Clear();
    ctx_.AllowedParametersLoaded = false;
    std::string baseCase;
    const bool loaded = vld::OpenBatchFile(ctx_, batchFile, &baseCase);
    if (!loaded) {
        ResetToNewBatch();
        return false;
    }
    widgets_.BaseCase->setPlainText(QString::fromStdString(baseCase));
    RebuildLists();
    UpdateOutputGrid();
    SetChanged(false);
    widgets_.ParameterAdd->setEnabled(true);
    widgets_.OutputAdd->setEnabled(true);
    ShowBatchFile();
    // Results are offered only when the batch saved them and the program runs interactively,
    // neither in batch mode nor quietly.
    const bool resultsToLoad = ctx_.Batch.ResultsSaved && !ctx_.Messages.BatchMode && !ctx_.Messages.QuietRun;
    // Saving output starts off; a run or a load of output turns it on.
    AllowOutputCommands(resultsToLoad, false);
    if (resultsToLoad) {
        if (ReportMessage(ctx_.Messages, "Do you also want to load the batch results?",
                          MsgBox::YesNo + MsgBox::Question, "", Level::Info, true) == Answer::Yes) {
            LoadOutput();
        }
    }
    // The batch counts as opened whether or not its results were loaded.
    return true;
}

// A batch that did not load is not shown half: the window goes on with a new batch, and a later Save
// never writes over the file that failed.
void MainWindow::ResetToNewBatch() {
    ctx_.Batch = BatchDefinition{};
    // The working-directory setting survives the reset, since ctx_ keeps it apart from the batch.
    ctx_.Batch.ClearWorkingDirectories = ctx_.ClearWorkingDirectoriesSetting;
    ctx_.Batch.BatchFile = kNewBatchFile;
    ctx_.Environment.CurrentCase = cCase{};
    widgets_.BaseCase->clear();
    RebuildLists();
    grid_->Clear();
    SetChanged(false);
    widgets_.ParameterAdd->setEnabled(false);
    widgets_.OutputAdd->setEnabled(false);
    AllowOutputCommands(false, false);
    ShowBatchFile();
}

bool MainWindow::MayDropBatch() {
    // UnloadProgram is given the unsaved state and Save as the way to save; callers go on only
    // when it returns true.
    return UnloadProgram(ctx_, Changed(), [this] { return Save(); });
}

void MainWindow::OpenFromDialog() {
    if (running_ || !MayDropBatch()) {
        return;
    }
    const std::string& maindir = ctx_.Environment.Maindir;
    // The dialog starts in Maindir, or in the current directory when Maindir is empty.
    const std::string file =
        ChooseBatchFileToOpen(this, maindir.empty() ? platform::CurrentDirectory() : maindir);
    if (file.empty()) {
        return;
    }
    OpenBatch(file);
    AddRecentFile(file);
}

void MainWindow::OpenRecentFile(int n) {
    if (running_ || n < 1 || static_cast<std::size_t>(n) > recent_.Paths().size()) {
        return;
    }
    const std::string path = recent_.Paths()[static_cast<std::size_t>(n - 1)];
    // A recent path that no longer exists is reported before asking to drop the current batch, and
    // that batch stays loaded.
    if (!platform::IsRegularFile(path)) {
        ReportMessage(ctx_.Messages, "The file can not be found:\r\n" + path, MsgBox::Information, "",
                      Level::Error, true);
        return;
    }
    if (MayDropBatch()) {
        OpenBatch(path);
    }
}

bool MainWindow::Save() {
    switch (SaveBatch(ctx_)) {
        case SaveResult::Saved:
            SetChanged(false);
            ShowBatchFile();
            return true;
        case SaveResult::SaveAsNeeded:
            // SaveAs asks for a name, stores it in BatchFile and calls Save again with it.
            return SaveAs();
        default:
            // Any other result leaves the batch marked as changed.
            return false;
    }
}

bool MainWindow::SaveAs() {
    // The save dialog starts in the current directory, not in Maindir.
    const std::string file = ChooseBatchFileToSave(this, platform::CurrentDirectory());
    if (file.empty()) {
        return false;
    }
    ctx_.Batch.BatchFile = file;
    const bool saved = Save();
    AddRecentFile(file);
    // BatchFile already holds the new name, so it is shown even when the save failed.
    ShowBatchFile();
    return saved;
}

void MainWindow::ShowBatchFile() {
    widgets_.StatusBatchFile->setText(QString::fromStdString(ctx_.Batch.BatchFile));
}

// ---- Recent files ----

void MainWindow::AddRecentFile(const std::string& path) {
    recent_.Add(path);
    RebuildRecentMenu();
}

void MainWindow::RebuildRecentMenu() {
    const std::vector<std::string>& paths = recent_.Paths();
    for (std::size_t i = 0; i < menus_.Recent.size(); ++i) {
        QAction* entry = menus_.Recent[i];
        // Slots beyond the list are hidden; with more than six paths, only the first six are
        // shown.
        entry->setVisible(i < paths.size());
        if (i < paths.size()) {
            entry->setText(QString::fromStdString(
                RecentFileCaption(static_cast<int>(i) + 1, paths[i], PathStyle::Native())));
            entry->setData(QString::fromStdString(paths[i]));
        }
    }
    menus_.RecentSeparator->setVisible(!paths.empty());
}

// ---- Lists and grid ----

void MainWindow::RebuildLists() {
    widgets_.Parameters->clear();
    widgets_.Outputs->clear();
    for (int set = 1; set <= ctx_.Batch.NumberOfParameters(); ++set) {
        if (ctx_.Batch.Parameters[set - 1].Deleted) {
            continue;
        }
        auto* item = new QListWidgetItem(QString::fromStdString(ctx_.Batch.Parameters[set - 1].Description));
        // Items keep their 1-based place in the batch, deleted sets included: with parameter sets
        // A, B deleted and C, the list shows A with 1 and C with 3.
        item->setData(Qt::UserRole, set);
        widgets_.Parameters->addItem(item);
    }
    for (int output = 1; output <= ctx_.Batch.NumberOfOutputVariables(); ++output) {
        if (ctx_.Batch.Outputs[output - 1].Deleted) {
            continue;
        }
        auto* item =
            new QListWidgetItem(QString::fromStdString(ctx_.Batch.Outputs[output - 1].OutputExportLocation));
        item->setData(Qt::UserRole, output);
        widgets_.Outputs->addItem(item);
    }
    // List counts decide whether Run is offered, so it is rechecked here.
    UpdateRunEnabled();
}

void MainWindow::UpdateOutputGrid() {
    grid_->Rebuild(ctx_.Batch, ctx_.Environment.ShowTablesFlipped);
    // The Flipped check mark follows the setting, even when the grid was rebuilt without a menu
    // action.
    menus_.ToolsFlipped->setChecked(ctx_.Environment.ShowTablesFlipped);
    widgets_.Grid->ApplyLayout();
}

void MainWindow::RefreshFromBatch() {
    RebuildLists();
    UpdateOutputGrid();
    SetChanged(true);
}

void MainWindow::OutputsChanged(bool deletedOnly) {
    RebuildLists();
    // Deleting outputs leaves the grid as it is; other changes rebuild it.
    if (!deletedOnly) {
        UpdateOutputGrid();
    }
    // Loading stays as allowed, but saving goes off after any change to the outputs.
    AllowOutputCommands(loadOutputAllowed_, false);
    SetChanged(true);
}

void MainWindow::SetChanged(bool changed) {
    setWindowModified(changed);
}

// "&Run" needs something to run: a parameter set or an output in the lists.
void MainWindow::UpdateRunEnabled() {
    menus_.BatchRun->setEnabled(!running_ &&
                                (widgets_.Parameters->count() > 0 || widgets_.Outputs->count() > 0));
}

// Flipping is offered for a single job: one parameter set of one class.
void MainWindow::UpdateFlippedEnabled() {
    const BatchDefinition& batch = ctx_.Batch;
    menus_.ToolsFlipped->setEnabled(!running_ && batch.NumberOfParameters() == 1 &&
                                    batch.Parameters.front().NumberOfClasses == 1);
}

void MainWindow::ToggleFlipped() {
    UpdateFlippedEnabled();
    // Ctrl+F reaches here without the Table menu opening, and Qt has already toggled the check;
    // when flipping is not allowed, the check goes back to the setting.
    if (!menus_.ToolsFlipped->isEnabled()) {
        menus_.ToolsFlipped->setChecked(ctx_.Environment.ShowTablesFlipped);
        return;
    }
    ctx_.Environment.ShowTablesFlipped = menus_.ToolsFlipped->isChecked();
    grid_->Flip();
    // Column widths depend on the orientation, so the layout follows each flip.
    widgets_.Grid->ApplyLayout();
    SetChanged(true);
}

// ---- Runs ----

// While a run goes on the window repaints and scrolls, but nothing that changes, loads, saves or runs a
// batch can start, and the window stays open.
void MainWindow::SetRunning(bool running) {
    running_ = running;
    for (QAction* action : {menus_.FileOpen, menus_.FileSave, menus_.FileSaveAs, menus_.FileExit,
                            menus_.BatchRunMultiple, menus_.ToolsFlipped, menus_.ToolsOptions}) {
        action->setEnabled(!running);
    }
    for (QAction* action : menus_.Recent) {
        action->setEnabled(!running);
    }
    // Reapplied with the stored flags, so running_ now takes effect on the output commands.
    AllowOutputCommands(loadOutputAllowed_, saveOutputAllowed_);
    // A case that differs from an empty cCase counts as loaded; adding sets or outputs needs one.
    const bool loaded = !(ctx_.Environment.CurrentCase == cCase{});
    widgets_.Browse->setEnabled(!running);
    widgets_.ParameterAdd->setEnabled(!running && loaded);
    widgets_.OutputAdd->setEnabled(!running && loaded);
    widgets_.ParameterDelete->setEnabled(!running && widgets_.Parameters->currentRow() >= 0);
    widgets_.ParameterEdit->setEnabled(!running && widgets_.Parameters->currentRow() >= 0);
    widgets_.OutputDelete->setEnabled(!running && widgets_.Outputs->currentRow() >= 0);
    widgets_.OutputEdit->setEnabled(!running && widgets_.Outputs->currentRow() >= 0);
    // Editing job names in the grid is off during a run, and afterwards starts again on a double
    // click, the edit key or typing.
    widgets_.Grid->setEditTriggers(running ? QAbstractItemView::NoEditTriggers
                                           : QAbstractItemView::DoubleClicked |
                                                 QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed);
    UpdateRunEnabled();
}

void MainWindow::Run() {
    // Ctrl+R can fire without the Batch menu opening, so Run's state is checked afresh.
    UpdateRunEnabled();
    if (running_ || !menus_.BatchRun->isEnabled()) {
        return;
    }
    SetRunning(true);
    const bool ran = StartBatchRun(ctx_);
    // The cell texts the run set are shown now, without waiting for the model's queued repaint.
    grid_->Flush();
    SetRunning(false);
    // Saving output becomes possible once a run happened, and stays possible when it already was.
    AllowOutputCommands(loadOutputAllowed_, saveOutputAllowed_ || ran);
}

void MainWindow::RunMultipleFiles() {
    if (running_ || !MayDropBatch()) {
        return;
    }
    const std::string& projectDir = ctx_.Environment.CurrentCase.ProjectDir;
    const std::string& maindir = ctx_.Environment.Maindir;
    // The dialog starts in the project's "fixed" folder, else in Maindir, else in the current
    // directory.
    const std::string directory = !projectDir.empty() ? projectDir + "/fixed"
                                  : !maindir.empty()  ? maindir
                                                      : platform::CurrentDirectory();
    const std::vector<std::string> files = ChooseBatchFilesToRun(this, directory);
    if (files.empty()) {
        return;
    }
    BatchSteps steps = DefaultBatchSteps();
    // Each file is opened through the window, so the lists, grid and status bar show the batch
    // being run.
    steps.OpenBatchFile = [this](AppContext&, const std::string& file) { return OpenBatch(file); };
    SetRunning(true);
    const std::vector<BatchFileResult> results =
        RunMultiple(ctx_, files, steps, [this](const std::string& file) { AddRecentFile(file); });
    grid_->Flush();
    SetRunning(false);
    // The last batch shown counts as unchanged after the runs.
    SetChanged(false);
    // The last batch loaded is the one shown: its results can be saved when it ran.
    AllowOutputCommands(loadOutputAllowed_, ctx_.Batch.ResultsPresent);
    ReportMessage(ctx_.Messages, RunMultipleSummary(results), MsgBox::Information, "", Level::Info, true);
}

void MainWindow::LoadOutput() {
    if (running_) {
        return;
    }
    // A load that fails leaves the output commands as they were.
    if (LoadUserDefinedOutput(ctx_, ctx_.Batch, results_)) {
        AllowOutputCommands(loadOutputAllowed_, true);
    }
    // Flushed in either case, so any cell texts the load set appear at once.
    grid_->Flush();
}

void MainWindow::SaveOutput() {
    if (!running_) {
        SaveUserDefinedOutput(ctx_, ctx_.Batch);
    }
}

// The two output commands keep what the batch allows while a run turns them off.
void MainWindow::AllowOutputCommands(bool load, bool save) {
    loadOutputAllowed_ = load;
    saveOutputAllowed_ = save;
    menus_.BatchLoadOutput->setEnabled(load && !running_);
    menus_.BatchSaveOutput->setEnabled(save && !running_);
}

// ---- Grid events, popup and viewers ----

// The side view takes the selected jobs, the map one job; both need the stored work folders of a run.
void MainWindow::UpdateResultButtons() {
    const BatchDefinition& batch = ctx_.Batch;
    const bool results = batch.WorkDirStored && batch.ResultsPresent;
    // jobs counts each job once, however many of its cells are selected.
    const int jobs = widgets_.Grid->SelectedJobCount();
    widgets_.Sideview->setEnabled(results && jobs >= 1);
    widgets_.Maps->setEnabled(results && jobs == 1);
    // The popup's entries copy the buttons, so both ways to a viewer agree.
    menus_.PopupSideView->setEnabled(widgets_.Sideview->isEnabled());
    menus_.PopupMaps->setEnabled(widgets_.Maps->isEnabled());
}

// A viewer started from the popup would wait inside the run's own wait for its programs: no popup then.
// Deleting jobs has no action, so "&Delete job(s)" stays off; a selection of whole jobs offers nothing
// else either and is kept. Otherwise the clicked cell becomes current (a selection it lies in stays) and
// the popup offers the job list on job names and class values, the result file on outputs.
void MainWindow::ShowPopup(const QPoint& position) {
    // There is no popup either before the batch has a case title.
    if (running_ || ctx_.Batch.CaseTitle.empty()) {
        return;
    }
    menus_.PopupViewResults->setEnabled(false);
    menus_.PopupViewJoblist->setEnabled(false);
    menus_.PopupDeleteJobs->setEnabled(false);
    const QModelIndex index = widgets_.Grid->indexAt(position);
    if (index.isValid() && !widgets_.Grid->WholeJobsSelected()) {
        QItemSelectionModel* selection = widgets_.Grid->selectionModel();
        selection->setCurrentIndex(index, selection->isSelected(index) ? QItemSelectionModel::NoUpdate
                                                                       : QItemSelectionModel::ClearAndSelect);
        // The view index is shifted by one into the grid's addressing to find the cell's lane.
        const JobGrid::Lane lane = grid_->Grid().LaneOf(index.row() + 1, index.column() + 1);
        menus_.PopupViewJoblist->setEnabled(lane == JobGrid::Lane::JobName ||
                                            lane == JobGrid::Lane::SubParameter);
        menus_.PopupViewResults->setEnabled(lane == JobGrid::Lane::Output);
    }
    // The context-menu position is relative to the viewport, so it is mapped from there to the
    // screen.
    menus_.Popup->popup(widgets_.Grid->viewport()->mapToGlobal(position));
}

void MainWindow::ViewResultsOfCurrentCell() {
    const QModelIndex index = widgets_.Grid->currentIndex();
    if (index.isValid()) {
        // Uses the current cell, which ShowPopup set on the right-click.
        ViewResults(ctx_, grid_->Grid().OutputOf(index.row() + 1, index.column() + 1));
    }
}

void MainWindow::ShowHelp() {
    const std::string& help = ctx_.HelpFile;
    std::string problem;
    // Checks run in order and only the first problem is reported; a help file that opens shows
    // nothing.
    if (help.empty()) {
        problem = "No help file is defined: set [General]HelpFile in the inifile " + ctx_.ProgramIniFile;
    } else if (!platform::IsRegularFile(help)) {
        problem = "The help file can not be found: " + help;
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help)))) {
        problem = "The help file could not be opened: " + help;
    }
    if (!problem.empty()) {
        ReportMessage(ctx_.Messages, problem, MsgBox::Information, "", Level::Warning, true);
    }
}

// ---- Closing and keys ----

void MainWindow::closeEvent(QCloseEvent* event) {
    // A close during a run, or one the unload step refuses, is ignored and the window stays open.
    if (running_ || !UnloadProgram(ctx_, Changed(), [this] { return Save(); })) {
        event->ignore();
        return;
    }
    if (!ctx_.Messages.BatchMode) {
        // The recent list is written to the user ini file only in interactive use.
        recent_.Save(ctx_.Messages, ctx_.Settings.UserIniFile);
    }
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (ctx_.ShellBusy) {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
                // Returning true drops the event, so neither widgets nor shortcuts see the key
                // while ShellBusy is set.
                return true;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vld
