#pragma once

#include <QAction>
#include <QMenu>
#include <array>

class QMainWindow;

namespace vld {

// The menus of the main window and the job grid's popup, with their captions, shortcuts, separators
// and first states. Each action is named after its menu item ("mnuFileOpen", ...), so tests find them.
struct MainMenus {
    static constexpr int kRecentSlots = 6;

    QAction* FileOpen = nullptr;
    QAction* FileSave = nullptr;
    QAction* FileSaveAs = nullptr;
    QAction* RecentSeparator = nullptr;
    std::array<QAction*, kRecentSlots> Recent{};
    QAction* FileExit = nullptr;
    QMenu* Batch = nullptr;
    QAction* BatchRun = nullptr;
    QAction* BatchRunMultiple = nullptr;
    QAction* BatchLoadOutput = nullptr;
    QAction* BatchSaveOutput = nullptr;
    QAction* ToolsStartWevlon = nullptr;
    QAction* ToolsSideViewPaths = nullptr;
    QMenu* Table = nullptr;
    QAction* ToolsFlipped = nullptr;
    QAction* ToolsOptions = nullptr;
    QAction* HelpContents = nullptr;
    QAction* HelpAbout = nullptr;

    QMenu* Popup = nullptr;
    QAction* PopupViewResults = nullptr;
    QAction* PopupViewJoblist = nullptr;
    QAction* PopupDeleteJobs = nullptr;
    QAction* PopupSideView = nullptr;
    QAction* PopupMaps = nullptr;
};

MainMenus BuildMainMenus(QMainWindow& window);

}  // namespace vld
