// The map viewer and side view commands of the main window on a demo run made in the window: the grid's
// selection reaches the stand-in viewers as the headless view_results reaches them.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/ErrorFile.h"
#include "app/StartRoutine.h"
#include "e2e/DemoRun.h"
#include "run/AppContext.h"
#include "support/RecordingSink.h"
#include "ui/grid/JobGridModel.h"
#include "ui/grid/JobGridView.h"
#include "ui/window/MainWindow.h"

namespace vld {

namespace fs = std::filesystem;

namespace {

// The demo batch run in the main window, its folder current; the viewers log to "viewer.log".
class RunDemoWindow {
  public:
    // Members are built in declaration order, so inDemo makes the demo folder current before ctx
    // and the start routine resolve vldbatch.ini and demo.xml in it.
    RunDemoWindow() : inDemo(demo.dir.path()), ctx(sink) {
        demo.SetSetting("UserIniFile", demo.Path("options.ini"));
        ::setenv("VLDBATCH_VIEWER_LOG", demo.Path("viewer.log").c_str(), 1);
        RunStartRoutine(ctx, {"vldbatch.ini"}, DefaultBatchSteps(), ErrorFile(demo.dir.path().string()));
        window = std::make_unique<MainWindow>(ctx);
        window->Start();
        window->OpenBatch(demo.Path("demo.xml"));
        window->Run();
        sink.boxes.clear();  // what the run said
    }
    ~RunDemoWindow() { ::unsetenv("VLDBATCH_VIEWER_LOG"); }

    // Selects grid rows (1-based jobs) as blocks, the first job's row current.
    void SelectJobs(const std::vector<std::pair<int, int>>& blocks) {
        // The first block's first row becomes current with ClearAndSelect, which drops any earlier
        // selection. Each block then adds rows first to last over columns 0 to 2; {{2, 3}, {5, 5}}
        // selects model rows 1, 2 and 4.
        const JobGridModel& model = window->GridModel();
        QItemSelectionModel* selection = window->Widgets().Grid->selectionModel();
        selection->setCurrentIndex(model.index(blocks.front().first - 1, 0),
                                   QItemSelectionModel::ClearAndSelect);
        for (const auto& [first, last] : blocks) {
            selection->select(QItemSelection(model.index(first - 1, 0), model.index(last - 1, 2)),
                              QItemSelectionModel::Select);
        }
    }
    QAction* Action(const char* name) const { return window->findChild<QAction*>(name); }
    std::string Log() const {
        // Gives an empty string while no viewer has written a log.
        return fs::exists(demo.Path("viewer.log")) ? test::ReadFile(demo.Path("viewer.log")) : "";
    }
    // What view_results logs for the same commands on the same folder.
    std::string HeadlessLog(const std::vector<std::string>& commands) {
        // The window's log is moved aside so the headless run writes a fresh viewer.log, and it is
        // moved back after that log is read.
        fs::rename(demo.Path("viewer.log"), demo.Path("window.log"));
        std::vector<std::string> arguments{"vldbatch.ini", "demo.xml"};
        arguments.insert(arguments.end(), commands.begin(), commands.end());
        test::RunProgram(VLDBATCH_VIEW_RESULTS_EXE, arguments, demo.dir.path().string());
        std::string headless = Log();
        fs::rename(demo.Path("window.log"), demo.Path("viewer.log"));
        return headless;
    }

    test::DemoRun demo;
    test::ScopedCurrentDirectory inDemo;
    test::RecordingSink sink;
    AppContext ctx;
    std::unique_ptr<MainWindow> window;
};

// Chooses the files in the next file dialog (none: Cancel) and keeps what the dialog showed.
struct DialogAnswer {
    void Choose(const QStringList& files) {
        QTimer::singleShot(0, [this, files] {
            // Runs inside the file dialog's event loop and records its title, filters and folder
            // before answering.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            directory = dialog->directory().absolutePath();
            if (files.isEmpty()) {
                dialog->reject();
                return;
            }
            // Quoted names typed into the name field pick several files at once. Accept is queued
            // so it runs after the text change has been processed.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"" + files.join("\" \"") + "\"");
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
    }
    QString title;
    QStringList filters;
    QString directory;
};

}  // namespace

class ResultViewerWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void theSelectedJobsReachTheViewersAsFromTheHeadlessTool() {
        RunDemoWindow run;
        QVERIFY(run.ctx.Batch.WorkDirStored);
        // Jobs 2 to 3 and 5 are selected, which the headless tool receives as "2-3,5".
        run.SelectJobs({{2, 3}, {5, 5}});
        QVERIFY(run.window->Widgets().Sideview->isEnabled());
        run.window->Widgets().Sideview->click();
        QCOMPARE(run.sink.boxes.size(), 0u);
        QCOMPARE(run.Log(), run.HeadlessLog({"--sideview", "2-3,5"}));
        QVERIFY(run.Log().find("/WorkDir:" + run.demo.Path("results/Job00002") + "'") != std::string::npos);

        // The log is removed between commands so each comparison covers a single command.
        fs::remove(run.demo.Path("viewer.log"));
        run.SelectJobs({{4, 4}});
        QVERIFY(run.Action("mnuPopupMaps")->isEnabled());
        run.Action("mnuPopupMaps")->trigger();
        const std::string windowLog = run.Log();
        // The map log must begin with the start line and the work folder.
        QVERIFY(windowLog.find("map_viewer start\r\ndirectory: " + run.demo.Path("DEMO.lit/cmtwork")) == 0);
        QVERIFY(windowLog.find("Job00004\\calcpnt.his (exists)") != std::string::npos);
        QCOMPARE(windowLog, run.HeadlessLog({"--map", "4"}));

        fs::remove(run.demo.Path("viewer.log"));
        run.SelectJobs({{6, 6}});
        // Maps first, then side view, for job 6.
        run.window->Widgets().Maps->click();
        run.Action("mnuPopupSideView")->trigger();
        QVERIFY(run.Log().find("Job00006/wevlon.dlf\r\n") != std::string::npos);
        QVERIFY(run.Log().find("high inflow, storm surge\r\n") != std::string::npos);
    }

    void getSideViewPathsTakesTheChosenFilesAndCancelKeepsThem() {
        RunDemoWindow run;
        // Cleared so the changed flag reflects only the path choice.
        run.window->SetChanged(false);
        const QString river = QString::fromStdString(run.demo.Path("DEMO.lit/fixed/river.ids"));
        const QString polder = QString::fromStdString(run.demo.Path("DEMO.lit/fixed/polder.ids"));
        DialogAnswer answer;
        answer.Choose({polder, river});
        run.Action("mnuToolsSideViewPaths")->trigger();
        QCOMPARE(answer.title, QString("Select your predefined Sideview path(s)"));
        QCOMPARE(answer.filters, QStringList{"Veldo SideView Paths (*.ids)"});
        QCOMPARE(answer.directory, QString::fromStdString(run.demo.Path("DEMO.lit/fixed")));
        // The paths are kept in the order they were chosen.
        QCOMPARE(run.ctx.Batch.SideViewPaths,
                 (std::vector<std::string>{polder.toStdString(), river.toStdString()}));
        QVERIFY(run.window->Changed());

        run.window->SetChanged(false);
        // Cancel leaves the two paths and the changed flag as they were.
        answer.Choose({});
        run.Action("mnuToolsSideViewPaths")->trigger();
        QCOMPARE(run.ctx.Batch.SideViewPaths.size(), 2u);
        QVERIFY(!run.window->Changed());
    }

    void theSideviewButtonAsksForPathsWhenThereAreNone() {
        RunDemoWindow run;
        run.ctx.Batch.SideViewPaths.clear();
        run.SelectJobs({{1, 1}});
        DialogAnswer answer;
        // Cancelling the dialog the Sideview button opens leaves no paths, so no viewer starts.
        answer.Choose({});
        run.window->Widgets().Sideview->click();
        QCOMPARE(answer.title, QString("Select your predefined Sideview path(s)"));
        QCOMPARE(run.sink.Prompts(),
                 (std::vector<std::string>{
                     "In order to create a Sideview of the results, you must have predefined "
                     "Sideview paths (.ids) available",
                     "No SideView Path(s) specified!"}));
        QCOMPARE(run.Log(), std::string());

        run.sink.boxes.clear();
        answer.Choose({QString::fromStdString(run.demo.Path("DEMO.lit/fixed/river.ids"))});
        run.window->Widgets().Sideview->click();
        // With a path chosen, the click raises a single message box and the viewer starts with
        // that path.
        QCOMPARE(run.sink.boxes.size(), 1u);
        QVERIFY(run.Log().find("/IDS:" + run.demo.Path("DEMO.lit/fixed/river.ids")) != std::string::npos);
    }
};

}  // namespace vld

QTEST_MAIN(vld::ResultViewerWindowTest)
#include "ResultViewerWindow_test.moc"
