#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/RecentFiles.h"
#include "results/ResultFileObject.h"
#include "ui/window/MainMenus.h"
#include "ui/window/MainWidgets.h"

namespace vld {

struct AppContext;
class JobGridModel;
class ResultViewerCommands;
class SimulationsRunningNotice;
class WindowRunObserver;

// frmMain: shows the loaded batch (base case, parameter sets, outputs and the job grid) and holds the
// commands that load, save and run batches. The batch itself lives in the program's context; the lists
// and the grid are rebuilt from it after every load or edit.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Veldo Advanced Batch Simulation Utility";

    // The windows of the editors, which the buttons and menu items open.
    enum class Editor {
        ParameterSetAdd,
        ParameterSetEdit,
        ParameterSetDelete,
        OutputAdd,
        OutputEdit,
        OutputDelete,
        BaseCase,
        Options,
        About
    };

    explicit MainWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The end of the start routine: a new batch "Batch_001.vbf", the recent files, the window shown.
    void Start();

    // OpenBatchFile of the window: loads the file and rebuilds lists, base case and grid. A file that
    // does not load leaves a new, empty batch.
    bool OpenBatch(const std::string& batchFile);
    // File > Save and Save As; true when the batch was written.
    bool Save();
    bool SaveAs();
    // Batch > Run and Run Multiple.
    void Run();
    void RunMultipleFiles();
    bool Running() const { return running_; }

    // After an editor changed the batch: lists and grid anew, the changed mark set.
    void RefreshFromBatch();
    // After the output editor added, edited or deleted outputs: the lists anew, the grid too unless
    // outputs were only deleted (their columns stay until the next rebuild); results collected for
    // the old outputs can no longer be saved.
    void OutputsChanged(bool deletedOnly);
    void SetChanged(bool changed);
    bool Changed() const { return isWindowModified(); }

    const RecentFiles& Recent() const { return recent_; }
    JobGridModel& GridModel() { return *grid_; }
    const MainWidgets& Widgets() const { return widgets_; }
    const MainMenus& Menus() const { return menus_; }

  signals:
    void editorRequested(vld::MainWindow::Editor editor);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConnectCommands();
    void ConnectGrid();
    void ConnectEditors();
    void RebuildLists();
    void UpdateOutputGrid();
    void UpdateRunEnabled();
    void UpdateFlippedEnabled();
    void SetRunning(bool running);
    void ShowBatchFile();
    void AddRecentFile(const std::string& path);
    void RebuildRecentMenu();
    void OpenRecentFile(int n);
    void OpenFromDialog();
    bool MayDropBatch();
    void ResetToNewBatch();
    void ToggleFlipped();
    void LoadOutput();
    void SaveOutput();
    void ShowHelp();
    void AllowOutputCommands(bool load, bool save);
    void UpdateResultButtons();
    void ShowPopup(const QPoint& position);
    void ViewResultsOfCurrentCell();

    AppContext& ctx_;
    RecentFiles recent_;
    MainMenus menus_;
    MainWidgets widgets_;
    JobGridModel* grid_ = nullptr;
    SimulationsRunningNotice* notice_ = nullptr;
    std::unique_ptr<WindowRunObserver> observer_;
    ResultViewerCommands* viewers_ = nullptr;  // owned by the window as its child
    ResultFileObject results_;
    bool running_ = false;
    bool loadOutputAllowed_ = false;
    bool saveOutputAllowed_ = false;
};

}  // namespace vld
