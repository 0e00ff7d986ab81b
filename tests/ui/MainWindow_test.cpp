/*
 * Drives the main window end to end with Qt Test on private copies of the demo project: opening
 * batches, running simulations through the suite stub, saving, closing, the recent-files menu, the
 * grid popup and the result viewers. Each test builds a DemoWindow, which copies the demo folder
 * into a TempDir, makes it current, runs the start routine and shows the window. Messages go to a
 * RecordingSink, whose preset answers steer each prompt. Modal dialogs are handled by a polling
 * timer from WhenModal, which must be armed before the action that opens the dialog. The checks
 * then read the grid model, widgets, actions and the files that were written.
 */
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "EditorDemo.h"
#include "app/ErrorFile.h"
#include "app/StartRoutine.h"
#include "run/AppContext.h"
#include "services/IniAccess.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"
#include "ui/grid/JobGridModel.h"
#include "ui/grid/JobGridView.h"

namespace vld {

namespace fs = std::filesystem;

namespace {

using test::WhenModal;

// Types the files into the next file dialog and accepts it; no files cancel it.
void FillFileDialog(const QStringList& files) {
    // This is armed before the triggering action, so the timer's poll finds the dialog once it
    // becomes the active modal widget.
    WhenModal<QFileDialog>([files](QFileDialog* dialog) {
        // The empty list is how tests cancel a dialog, for example the cancelled Save As in
        // closingAsksForAChangedBatch.
        if (files.isEmpty()) {
            dialog->reject();
            return;
        }
        QStringList quoted;
        for (const QString& file : files) {
            // Several names are each wrapped in quotes, because that is how the name field reads a
            // multiple selection, while a single name stays bare. For example, {"one.xml",
            // "two.xml"} becomes "one.xml" "two.xml" with the quotes.
            quoted << (files.size() > 1 ? "\"" + file + "\"" : file);
        }
        // This relies on the dialog being Qt's own widget dialog, where the name field has this
        // object name; a platform dialog would have no such child.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(quoted.join(' '));
        // The call is queued, so accept runs from the event loop after this timer slot has
        // returned.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// A copy of the demo project with the stand-ins, its folder current, the program started on it as a
// person starts it, messages answered from a queue, and the main window shown.
class DemoWindow {
  public:
    // The member declaration order matters: dir is built before inDemo, whose initializer
    // PrepareDemo copies into dir, and sink is built before ctx, which takes it.
    DemoWindow(const std::string& simulatorSwitches = "")
        : inDemo(PrepareDemo(simulatorSwitches)), ctx(sink) {
        // "vldbatch.ini" is relative, so it resolves against the demo copy that inDemo has just
        // made current.
        const ErrorFile errorFile(dir.path().string());
        RunStartRoutine(ctx, {"vldbatch.ini"}, DefaultBatchSteps(), errorFile);
        window = std::make_unique<MainWindow>(ctx);
        // Start shows the window, as startsWithANewBatch checks with isVisible.
        window->Start();
    }
    std::string Path(const std::string& name) const { return dir.file(name); }
    QAction* Action(const char* name) const { return window->findChild<QAction*>(name); }
    // Opens a batch file through File > Open and its dialog.
    void Open(const std::string& name) {
        // The dialog hook goes first because File > Open shows the dialog.
        FillFileDialog({QString::fromStdString(Path(name))});
        Action("mnuFileOpen")->trigger();
    }
    QString Cell(int row, int column) const {
        return window->GridModel().index(row, column).data().toString();
    }
    QString Header(int column) const {
        return window->GridModel().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // rfind(start, 0) only matches at position 0, so this is a prefix test. For example, "Job 2
    // has crashed!" matches a prompt that continues after that text.
    bool HasPrompt(const std::string& start) const {
        for (const std::string& prompt : sink.Prompts()) {
            if (prompt.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    test::TempDir dir;
    test::ScopedCurrentDirectory inDemo;
    test::RecordingSink sink;
    AppContext ctx;
    std::unique_ptr<MainWindow> window;

  private:
    // The ini file and options.ini are rewritten inside the copy, so the project's own examples
    // folder is never changed.
    fs::path PrepareDemo(const std::string& simulatorSwitches) {
        fs::copy(VLDBATCH_SOURCE_DIR "/examples/demo", dir.path(), fs::copy_options::recursive);
        std::string ini = test::ReadFile(dir.file("vldbatch.ini"));
        // Each "@SUITE_DIR@" (11 characters) is replaced by the suite folder. The search restarts
        // from the beginning after each replacement.
        for (std::size_t at = ini.find("@SUITE_DIR@"); at != std::string::npos;
             at = ini.find("@SUITE_DIR@")) {
            ini.replace(at, 11, VLDBATCH_SUITE_DIR);
        }
        test::WriteFile(dir.file("vldbatch.ini"), ini);
        bool ok = false;
        // The switches are appended after the existing SimulateCall value, separated by a space.
        // With no switches, only a trailing space is added.
        const std::string call =
            IniAccess::ReadIniValue("General", "SimulateCall", "", dir.file("vldbatch.ini"));
        IniAccess::WriteIniValue("General", "SimulateCall", call + " " + simulatorSwitches,
                                 dir.file("vldbatch.ini"), ok);
        // The user ini points at an empty options.ini in the temporary folder, so recent files and
        // user options are written there; closingAsksForAChangedBatch reads them back from it.
        IniAccess::WriteIniValue("General", "UserIniFile", dir.file("options.ini"), dir.file("vldbatch.ini"),
                                 ok);
        test::WriteFile(dir.file("options.ini"), "");
        // The returned folder becomes inDemo's directory.
        return dir.path();
    }
};

// A right-button press on a cell of the job grid, as the platform sends it.
void RightClick(JobGridView& grid, const QModelIndex& index) {
    // The position is the cell's centre in viewport coordinates; the global position is mapped
    // from it, as a real press carries both.
    const QPoint at = grid.visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    // The event is sent synchronously to the viewport, so the popup is already up when this
    // returns.
    QApplication::sendEvent(grid.viewport(), &event);
}

// Counts how often a widget was shown.
class ShowSpy : public QObject {
  public:
    explicit ShowSpy(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // Every Show event counts. Returning false lets the event still reach the widget.
        shown += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
    int shown = 0;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithANewBatch() {
        DemoWindow demo;
        // "[*]" is Qt's placeholder for the window-modified marker.
        QCOMPARE(demo.window->windowTitle(), QString("Veldo Advanced Batch Simulation Utility[*]"));
        QCOMPARE(demo.window->Widgets().StatusBatchFile->text(), QString("Batch_001.vbf"));
        QVERIFY(demo.window->isVisible());
        QVERIFY(!demo.Action("mnuBatchRun")->isEnabled());
        QVERIFY(!demo.Action("mnuToolsStartWevlon")->isEnabled());
        QVERIFY(!demo.Action("mnuBatchLoad")->isEnabled());
        QVERIFY(!demo.Action("mnuBatchSave")->isEnabled());
        QVERIFY(!demo.Action("mnuPopupDeleteJobs")->isEnabled());
        QCOMPARE(demo.Action("mnuBatchRun")->shortcut(), QKeySequence("Ctrl+R"));
        QCOMPARE(demo.Action("mnuFileSaveAs")->shortcut(), QKeySequence("F12"));
        QVERIFY(!demo.window->Widgets().ParameterAdd->isEnabled());
        QCOMPARE(demo.window->Widgets().Maps->toolTip(),
                 QString("Select one row from the results to show in WEVLON"));
    }

    void opensTheDemoBatches_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("xml") << "demo.xml";
        QTest::newRow("classic") << "demo.vbf";
    }
    void opensTheDemoBatches() {
        QFETCH(QString, file);
        DemoWindow demo;
        demo.Open(file.toStdString());
        const MainWidgets& widgets = demo.window->Widgets();
        // Both formats of the demo must load to the same parameters, outputs and grid, so every
        // check below runs for each data row.
        QCOMPARE(widgets.Parameters->count(), 2);
        QCOMPARE(widgets.Parameters->item(1)->text(), QString("Sea level"));
        QCOMPARE(widgets.Parameters->item(1)->data(Qt::UserRole).toInt(), 2);
        QCOMPARE(widgets.Outputs->count(), 2);
        QVERIFY(widgets.BaseCase->toPlainText().contains("Project: "));
        QCOMPARE(demo.window->GridModel().rowCount(), 6);
        QCOMPARE(demo.window->GridModel().columnCount(), 5);
        QCOMPARE(demo.Header(0), QString("Job Name"));
        QCOMPARE(demo.Header(1), QString("B1"));
        QCOMPARE(demo.Header(3), QString("N2 level"));
        QCOMPARE(demo.Cell(5, 0), QString("high inflow, storm surge"));
        QCOMPARE(demo.Cell(5, 2), QString("1.6"));
        // Only column 0 (Job Name) may be edited; the class values and results are read-only.
        for (int column = 0; column < 5; ++column) {
            const bool editable = demo.window->GridModel().flags(demo.window->GridModel().index(0, column)) &
                                  Qt::ItemIsEditable;
            QCOMPARE(editable, column == 0);
        }
        QVERIFY(!demo.window->Changed());
        QVERIFY(widgets.ParameterAdd->isEnabled());
        QVERIFY(widgets.OutputAdd->isEnabled());
        QVERIFY(demo.Action("mnuBatchRun")->isEnabled());
        QCOMPARE(widgets.StatusBatchFile->text(), QString::fromStdString(demo.Path(file.toStdString())));
        QCOMPARE(demo.window->Recent().Paths().front(), demo.Path(file.toStdString()));
        QVERIFY(demo.sink.boxes.empty());

        // A Job Name edit is trimmed and marks the batch changed.
        QVERIFY(demo.window->GridModel().setData(demo.window->GridModel().index(1, 0), "  renamed  ",
                                                 Qt::EditRole));
        // JobName is indexed from 1, so grid row 1 edits job 2, and the surrounding spaces of "
        // renamed  " are gone.
        QCOMPARE(demo.ctx.Batch.JobName[2], std::string("renamed"));
        QVERIFY(demo.window->Changed());
    }

    void aFailedLoadLeavesAUsableNewBatch() {
        DemoWindow demo;
        demo.Open("demo.xml");
        // The XML is cut off, so loading it must fail after demo.xml is already open.
        test::WriteFile(demo.Path("broken.xml"), "<veldoAdvancedBatch><general>");
        QVERIFY(!demo.window->OpenBatch(demo.Path("broken.xml")));
        // The failed load clears the parameters and the grid and falls back to the default batch
        // name, instead of keeping the old batch.
        QCOMPARE(demo.window->Widgets().Parameters->count(), 0);
        QCOMPARE(demo.window->GridModel().rowCount(), 0);
        QCOMPARE(demo.ctx.Batch.BatchFile, std::string("Batch_001.vbf"));
        QVERIFY(!demo.Action("mnuBatchRun")->isEnabled());
        QVERIFY(!demo.sink.boxes.empty());
    }

    void runShowsTheNoticeAndTheResults() {
        DemoWindow demo;
        demo.Open("demo.xml");
        // The spy is installed before the run, so the single Show of the running notice is
        // counted. The notice is hidden again afterwards.
        ShowSpy notice(*demo.window->findChild<QWidget*>("frmSimsRunning"));
        demo.Action("mnuBatchRun")->trigger();
        QCOMPARE(notice.shown, 1);
        QVERIFY(!demo.window->findChild<QWidget*>("frmSimsRunning")->isVisible());
        // Column 4 holds a result value, so it is filled only after a run.
        QVERIFY(!demo.Cell(0, 4).isEmpty());  // the maximum of job 1
        QCOMPARE(demo.Cell(0, 3), QString::fromStdString(demo.ctx.Batch.Outputs[0].OutputHisFile));
        QVERIFY(demo.Action("mnuBatchSave")->isEnabled());
        QVERIFY(!demo.Action("mnuBatchLoad")->isEnabled());
        QCOMPARE(demo.window->Widgets().StatusText->text(), QString("Batch ready.."));
        QVERIFY(!demo.window->Running());

        // The output list's "&Delete" marks an output deleted: its results are saved no more.
        demo.ctx.Batch.Outputs[0].Deleted = true;
        demo.ctx.Batch.ItemsDeleted = true;
        demo.window->OutputsChanged(true);
        QCOMPARE(demo.window->Widgets().Outputs->count(), 1);
        // The output list drops the entry at once, while the grid keeps five columns.
        QCOMPARE(demo.window->GridModel().columnCount(), 5);  // its column stays until the next rebuild
        QVERIFY(!demo.Action("mnuBatchSave")->isEnabled());
        QVERIFY(demo.window->Changed());
        QVERIFY(demo.window->Save());
        // The saved results still contain demo.his, but no file named after the deleted "N2 level"
        // output, and the saved batch no longer mentions it.
        QVERIFY(fs::exists(demo.Path("results/demo.his")));
        for (const auto& entry : fs::directory_iterator(demo.Path("results"))) {
            QVERIFY2(entry.path().filename().string().find("N2 level") == std::string::npos,
                     entry.path().c_str());
        }
        QVERIFY(test::ReadFile(demo.Path("demo.xml")).find("N2 level") == std::string::npos);
    }

    void aCrashedJobIsRedAndCancelStopsTheBatch() {
        // These switches, as the checks below expect them, make the suite stub crash on its second
        // call and count its calls in runs.txt inside the work folder.
        DemoWindow demo("--count-file runs.txt --on-call 2 --crash");
        demo.Open("demo.xml");
        // Each job's input update says it is done; the crash question comes after the second.
        demo.sink.answers = {Answer::Ok, Answer::Ok, Answer::Cancel};
        // The Cancel answer to the crash question stops the batch, so job 3 never calls the stub
        // and the count stays at 2.
        demo.Action("mnuBatchRun")->trigger();
        QVERIFY(demo.HasPrompt("Job 2 has crashed!"));
        const JobGridModel& grid = demo.window->GridModel();
        // Only the crashed job's name cell (row 1, job 2) turns red; row 0 has no background at
        // all.
        QCOMPARE(grid.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!grid.index(0, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(demo.Cell(2, 4).isEmpty());  // job 3 never ran
        QCOMPARE(test::ReadFile(demo.Path("DEMO.lit/cmtwork/runs.txt")).substr(0, 1), std::string("2"));
    }

    void keysAndShortcutsAreDroppedWhileASimulationRuns() {
        // A 700 ms delay keeps the stub busy long enough for the 20 ms timer below to catch
        // ShellBusy set.
        DemoWindow demo("--delay-ms 700 --count-file runs.txt");
        demo.Open("demo.vbf");
        bool tried = false;
        bool outputCommandsOff = false;
        QTimer during;
        connect(&during, &QTimer::timeout, [&] {
            // The probe acts only once, and only while a simulation is running.
            if (!demo.ctx.ShellBusy || tried) {
                return;
            }
            tried = true;
            outputCommandsOff =
                !demo.Action("mnuBatchSave")->isEnabled() && !demo.Action("mnuBatchLoad")->isEnabled();
            // Ctrl+R would start a second run, and X on the grid could start editing a Job Name.
            // The count of 1 and the unchanged JobName[1] below show that both keys were dropped,
            // and close is refused during the run.
            QTest::keyClick(demo.window.get(), Qt::Key_R, Qt::ControlModifier);
            QTest::keyClick(demo.window->Widgets().Grid, Qt::Key_X);
            QVERIFY(!demo.window->close());
        });
        during.start(20);
        // Limiting the batch to one job makes any extra run visible as a count above 1 in
        // runs.txt.
        demo.ctx.Batch.NumberOfJobs = 1;
        demo.Action("mnuBatchRun")->trigger();
        during.stop();
        QVERIFY(tried);
        QVERIFY(outputCommandsOff);
        QCOMPARE(test::ReadFile(demo.Path("DEMO.lit/cmtwork/runs.txt")).substr(0, 1), std::string("1"));
        QCOMPARE(demo.ctx.Batch.JobName[1], std::string("low inflow, normal sea"));
    }

    void anUnsavedBatchRunsOnlyOnceSaved() {
        DemoWindow demo;
        demo.Open("demo.xml");
        // Clearing DataPath and restoring the default name makes the batch count as never saved.
        demo.ctx.Batch.DataPath.clear();
        demo.ctx.Batch.BatchFile = "Batch_001.vbf";
        // The first attempt gets No and declines to save. The second gets Yes, which leads into
        // Save As, where the dialog is cancelled. So neither attempt runs anything.
        demo.sink.answers = {Answer::No};
        demo.Action("mnuBatchRun")->trigger();
        demo.sink.answers = {Answer::Yes};
        FillFileDialog({});
        demo.Action("mnuBatchRun")->trigger();
        QVERIFY(!fs::exists(demo.Path("DEMO.lit/work/calcpnt.his")));
        QVERIFY(!demo.ctx.Batch.ResultsPresent);

        // Saving as "results.run.vbf" yields the results folder and the file results.his, as the
        // expected paths show.
        FillFileDialog({QString::fromStdString(demo.Path("results.run.vbf"))});
        demo.Action("mnuFileSaveAs")->trigger();
        QCOMPARE(demo.ctx.Batch.DataPath, demo.Path("results"));
        QCOMPARE(demo.ctx.Batch.ResultsHisFile, demo.Path("results/results.his"));
        QVERIFY(fs::exists(demo.Path("results.run.vbf")));
        QVERIFY(fs::exists(demo.Path("results/results_par.csv")));
        QCOMPARE(demo.window->Widgets().StatusBatchFile->text(),
                 QString::fromStdString(demo.Path("results.run.vbf")));

        // A bare name gets the chosen filter's extension.
        FillFileDialog({QString::fromStdString(demo.Path("bare"))});
        demo.Action("mnuFileSaveAs")->trigger();
        QVERIFY(fs::exists(demo.Path("bare.xml")));
    }

    void closingAsksForAChangedBatch() {
        DemoWindow demo;
        demo.Open("demo.xml");
        demo.window->SetChanged(true);
        // Cancel on the save question keeps the window open.
        demo.sink.answers = {Answer::Cancel};
        QVERIFY(!demo.window->close());
        // With the default name, Yes leads into Save As; its dialog is cancelled, so the close is
        // refused again.
        demo.ctx.Batch.BatchFile = "Batch_001.vbf";
        demo.sink.answers = {Answer::Yes};
        FillFileDialog({});
        QVERIFY(!demo.window->close());  // Yes, then a cancelled Save As
        // With a real file name, Yes saves in place, and then the close goes through.
        demo.ctx.Batch.BatchFile = demo.Path("demo.xml");
        demo.sink.answers = {Answer::Yes};
        QVERIFY(demo.window->close());
        QVERIFY(!demo.window->Changed());
        QCOMPARE(demo.sink.Prompts().back(), std::string("Do you want to save the changes?"));
        // The recent files went to the user ini.
        QCOMPARE(IniAccess::ReadIniValue("VLDBatch RecentFiles", "1 File", "", demo.Path("options.ini")),
                 demo.Path("demo.xml"));

        // A second window on the classic file: answering No discards the changes and lets it
        // close.
        DemoWindow other;
        other.Open("demo.vbf");
        other.window->SetChanged(true);
        other.sink.answers = {Answer::No};
        QVERIFY(other.window->close());
    }

    void recentFilesOpenWithoutReordering() {
        DemoWindow demo;
        // Each file that is opened goes to the front of the list, so after four files a.xml is
        // fourth.
        for (const char* name : {"a.xml", "b.xml", "c.xml", "d.xml"}) {
            fs::copy_file(demo.Path("demo.xml"), demo.Path(name));
            demo.Open(name);
        }
        QAction* fourth = demo.Action("mnuFileRecent4");
        QVERIFY(fourth->isVisible());
        QCOMPARE(fourth->text(),
                 QString::fromStdString(RecentFileCaption(4, demo.Path("a.xml"), PathStyle::Native())));
        // Opening from the recent menu leaves the order alone: d.xml stays first.
        fourth->trigger();
        QCOMPARE(demo.ctx.Batch.BatchFile, demo.Path("a.xml"));
        QCOMPARE(demo.window->Recent().Paths().front(), demo.Path("d.xml"));
        // b.xml is now third. Since it is deleted, opening it only reports the missing file and
        // keeps a.xml loaded.
        fs::remove(demo.Path("b.xml"));
        demo.Action("mnuFileRecent3")->trigger();
        QCOMPARE(demo.sink.Prompts().back(), "The file can not be found:\r\n" + demo.Path("b.xml"));
        QCOMPARE(demo.ctx.Batch.BatchFile, demo.Path("a.xml"));
    }

    void runMultipleRunsEachFileQuietly() {
        DemoWindow demo;
        fs::copy_file(demo.Path("demo.xml"), demo.Path("one.xml"));
        fs::copy_file(demo.Path("demo.xml"), demo.Path("two.xml"));
        test::WriteFile(demo.Path("three.xml"), "not a batch");
        // The bare names resolve against the demo copy, which is the current folder.
        FillFileDialog({"one.xml", "two.xml", "three.xml"});
        demo.Action("mnuBatchRunMultiple")->trigger();
        // The loads and runs give no prompts of their own; only the closing summary box appears,
        // and QuietRun is cleared again afterwards.
        QCOMPARE(demo.sink.boxes.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(demo.sink.Prompts().front()),
                 QString::fromStdString("Run Multiple has ended:\r\nran: " + demo.Path("one.xml") +
                                        "\r\nran: " + demo.Path("two.xml") +
                                        "\r\nskipped, it could not be loaded: " + demo.Path("three.xml")));
        QVERIFY(!demo.ctx.Messages.QuietRun);
        QVERIFY(fs::exists(demo.Path("results/results_par.csv")));
        QVERIFY(fs::exists(demo.Path("results/demo.his")));
        QCOMPARE(demo.window->Recent().Paths().size(), std::size_t{3});
    }

    void savedOutputComesBackOnReopen() {
        DemoWindow demo;
        std::string batch = test::ReadFile(demo.Path("demo.vbf"));
        // 22 is the length of "StoreOutputInOneFile=0". The batch is switched to storing its
        // output in one file.
        batch.replace(batch.find("StoreOutputInOneFile=0"), 22, "StoreOutputInOneFile=-1");
        test::WriteFile(demo.Path("demo.vbf"), batch);
        demo.Open("demo.vbf");
        demo.Action("mnuBatchRun")->trigger();
        const QString maximum = demo.Cell(3, 4);
        QVERIFY(!maximum.isEmpty());
        // The results are saved first and the batch file after, so reopening it can offer to load
        // the results.
        demo.Action("mnuBatchSave")->trigger();
        QVERIFY(demo.ctx.Batch.ResultsSaved);
        demo.Action("mnuFileSave")->trigger();

        // Yes answers the question about loading the results, which brings back the same value in
        // row 3, column 4.
        demo.sink.answers = {Answer::Yes};
        QVERIFY(demo.window->OpenBatch(demo.Path("demo.vbf")));
        QVERIFY(demo.HasPrompt("Do you also want to load the batch results?"));
        QCOMPARE(demo.Cell(3, 4), maximum);
        QVERIFY(demo.Action("mnuBatchLoad")->isEnabled());
    }

    void popupOffersTheViewerOfTheClickedLane_data() {
        QTest::addColumn<bool>("flipped");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("wholeJob");  // the job of the cell is selected whole first
        QTest::addColumn<bool>("joblist");
        QTest::addColumn<bool>("results");
        QTest::newRow("job name") << false << 0 << 0 << false << true << false;
        QTest::newRow("class value") << false << 2 << 1 << false << true << false;
        QTest::newRow("output") << false << 2 << 4 << false << false << true;
        QTest::newRow("whole job") << false << 1 << 4 << true << false << false;
        // In the flipped view, jobs run down the columns, so a whole job is a selected column and
        // the job names are in row 0.
        QTest::newRow("flipped job name") << true << 0 << 2 << false << true << false;
        QTest::newRow("flipped class value") << true << 2 << 3 << false << true << false;
        QTest::newRow("flipped output") << true << 3 << 1 << false << false << true;
        QTest::newRow("flipped whole job") << true << 4 << 1 << true << false << false;
    }
    void popupOffersTheViewerOfTheClickedLane() {
        QFETCH(bool, flipped);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, wholeJob);
        QFETCH(bool, joblist);
        QFETCH(bool, results);
        DemoWindow demo;
        demo.ctx.Environment.ShowTablesFlipped = flipped;
        demo.Open("demo.xml");
        JobGridView& grid = *demo.window->Widgets().Grid;
        const QModelIndex cell = demo.window->GridModel().index(row, column);
        if (wholeJob) {
            // The whole job is selected before the click, so that the right-click keeps it.
            flipped ? grid.selectColumn(column) : grid.selectRow(row);
        }
        RightClick(grid, cell);
        auto* popup = demo.window->findChild<QMenu*>("mnuPopup");
        QVERIFY(popup->isVisible());
        popup->hide();
        QCOMPARE(demo.Action("mnuPopupViewJoblist")->isEnabled(), joblist);
        QCOMPARE(demo.Action("mnuPopupViewResults")->isEnabled(), results);
        QVERIFY(!demo.Action("mnuPopupDeleteJobs")->isEnabled());
        // The right-click moves the current cell to the clicked one, except when a whole job is
        // selected.
        QCOMPARE(grid.currentIndex() == cell, !wholeJob);
        QCOMPARE(grid.WholeJobsSelected(), wholeJob);
    }

    void resultButtonsFollowTheSelectedJobs_data() {
        QTest::addColumn<bool>("flipped");
        QTest::addColumn<bool>("stored");          // the run stored its work folders
        QTest::addColumn<QList<QRect>>("blocks");  // selected blocks: x columns, y rows
        QTest::addColumn<bool>("sideview");
        QTest::addColumn<bool>("maps");
        // A QRect here means x = column and y = row. For example, QRect(1, 2, 2, 2) covers columns
        // 1–2 of rows 2–3, which is two jobs, so sideview stays on and maps goes off. Flipped,
        // QRect(2, 0, 1, 5) is all of column 2, which is one job.
        const QRect cell(3, 2, 1, 1);
        QTest::newRow("nothing") << false << true << QList<QRect>{} << false << false;
        QTest::newRow("one cell") << false << true << QList<QRect>{cell} << true << true;
        QTest::newRow("one job, two blocks")
            << false << true << QList<QRect>{cell, QRect(0, 2, 2, 1)} << true << true;
        QTest::newRow("two jobs") << false << true << QList<QRect>{QRect(1, 2, 2, 2)} << true << false;
        QTest::newRow("no work folders") << false << false << QList<QRect>{cell} << false << false;
        QTest::newRow("flipped, one job") << true << true << QList<QRect>{QRect(2, 0, 1, 5)} << true << true;
        QTest::newRow("flipped, two jobs")
            << true << true << QList<QRect>{QRect(1, 3, 2, 1)} << true << false;
    }
    void resultButtonsFollowTheSelectedJobs() {
        QFETCH(bool, flipped);
        QFETCH(bool, stored);
        QFETCH(QList<QRect>, blocks);
        QFETCH(bool, sideview);
        QFETCH(bool, maps);
        DemoWindow demo;
        demo.ctx.Environment.ShowTablesFlipped = flipped;
        demo.Open("demo.xml");
        demo.ctx.Batch.ResultsPresent = true;
        demo.ctx.Batch.WorkDirStored = stored;
        const JobGridModel& model = demo.window->GridModel();
        QItemSelection selection;
        for (const QRect& block : blocks) {
            // top and bottom give rows, left and right give columns. QRect's bottom is y + height
            // − 1, so each block's last cell is included.
            selection.select(model.index(block.top(), block.left()),
                             model.index(block.bottom(), block.right()));
        }
        QItemSelectionModel* selected = demo.window->Widgets().Grid->selectionModel();
        // Some cell first, so that every case changes the selection.
        selected->select(QItemSelection(model.index(0, 0), model.index(0, 0)), QItemSelectionModel::Select);
        selected->select(selection, QItemSelectionModel::ClearAndSelect);
        // The buttons and their popup entries must always agree.
        QCOMPARE(demo.window->Widgets().Sideview->isEnabled(), sideview);
        QCOMPARE(demo.window->Widgets().Maps->isEnabled(), maps);
        QCOMPARE(demo.Action("mnuPopupSideView")->isEnabled(), sideview);
        QCOMPARE(demo.Action("mnuPopupMaps")->isEnabled(), maps);
    }

    // The statistics output's file is the merged result file; each case says why it is not shown.
    void viewResultsSaysWhyNot_data() {
        QTest::addColumn<QString>("viewer");  // [General]HisViewer, a file of the demo folder
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("message");
        QTest::newRow("results not saved") << "" << false << true << "You have to save the results first.";
        QTest::newRow("file missing") << "" << true << false << "The defined file does not exist: ";
        QTest::newRow("no viewer") << "" << true << true << "No viewer defined in inifile ";
        QTest::newRow("viewer missing")
            << "viewer.exe" << true << true << "Viewer can not be found or is not defined!";
        QTest::newRow("viewer cannot start")
            << "viewer.txt" << true << true << "Cannot execute the following program: ";
    }
    void viewResultsSaysWhyNot() {
        QFETCH(QString, viewer);
        QFETCH(bool, saved);
        QFETCH(bool, fileThere);
        QFETCH(QString, message);
        DemoWindow demo;
        // viewer.exe does not exist, while viewer.txt exists but cannot be run. An empty viewer
        // writes an empty HisViewer value.
        test::WriteFile(demo.Path("viewer.txt"), "not a program\n");
        bool ok = false;
        IniAccess::WriteIniValue("General", "HisViewer",
                                 viewer.isEmpty() ? "" : demo.Path(viewer.toStdString()),
                                 demo.Path("vldbatch.ini"), ok);
        demo.Open("demo.xml");
        demo.ctx.Batch.ResultsSaved = saved;
        demo.ctx.Batch.ResultsHisFile = demo.Path("results.his");
        if (fileThere) {
            test::WriteFile(demo.ctx.Batch.ResultsHisFile, "");
        }
        // Right-clicking an output cell (column 4) enables View Results. The popup is then hidden
        // and the action is triggered directly.
        RightClick(*demo.window->Widgets().Grid, demo.window->GridModel().index(0, 4));
        demo.window->findChild<QMenu*>("mnuPopup")->hide();
        demo.Action("mnuPopupViewResults")->trigger();
        QCOMPARE(demo.sink.boxes.size(), std::size_t{1});
        const std::string prompt = demo.sink.Prompts().front();
        // Only a prefix is compared, because several messages end with a path. The missing-file
        // case is checked in full below.
        QVERIFY2(prompt.rfind(message.toStdString(), 0) == 0, prompt.c_str());
        if (!fileThere) {
            QCOMPARE(prompt, "The defined file does not exist: " + demo.ctx.Batch.ResultsHisFile);
        }
        // Every refusal must leave ShellBusy cleared, or later commands would be blocked.
        QVERIFY(!demo.ctx.ShellBusy);
    }

    void viewersGetTheirCommandLines() {
        DemoWindow demo;
        const std::string log = demo.Path("viewer.log");
        // The script appends its arguments as one line per call, so the log shows each command
        // line it received.
        test::WriteFile(demo.Path("viewer.sh"), "#!/bin/sh\necho \"$@\" >> '" + log + "'\n");
        // owner_all sets the execute bit.
        fs::permissions(demo.Path("viewer.sh"), fs::perms::owner_all);
        bool ok = false;
        // Only AsciiViewer is set, so View Results reports that no viewer is defined, while the
        // job list opens with the script.
        IniAccess::WriteIniValue("General", "AsciiViewer", demo.Path("viewer.sh"), demo.Path("vldbatch.ini"),
                                 ok);
        demo.Open("demo.xml");
        demo.Action("mnuBatchRun")->trigger();
        demo.Action("mnuBatchSave")->trigger();
        demo.window->Save();

        demo.window->Widgets().Grid->setCurrentIndex(demo.window->GridModel().index(0, 4));
        demo.Action("mnuPopupViewResults")->trigger();
        QVERIFY(demo.HasPrompt("No viewer defined in inifile "));
        // The job-list view asks a question first, which is answered Yes. The log then holds a
        // single line, the csv path, so the results view launched nothing.
        demo.sink.answers = {Answer::Yes};
        demo.Action("mnuPopupViewJoblist")->trigger();
        QCOMPARE(test::ReadFile(log), demo.Path("results/results_par.csv") + "\n");
    }
};

}  // namespace vld

// QTEST_MAIN creates the QApplication that the windows and timers need, then runs every private
// slot, and the _data slots feed their rows.
QTEST_MAIN(vld::MainWindowTest)
#include "MainWindow_test.moc"
