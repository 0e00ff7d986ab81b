/*
 * Creates the main window's menu bar and the grid's popup menu, storing each action in a MainMenus
 * so the window can connect and enable them later. BuildMainMenus adds the menus in bar order
 * File, Batch, Tools, Help, then makes the popup, which belongs to the window but not to the bar.
 * Entries that wait for a loaded batch or results start disabled, and the recent-file slots start
 * hidden.
 */
#include "ui/window/MainMenus.h"

#include <QMainWindow>
#include <QMenuBar>

namespace vld {

namespace {

QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    // An empty key sequence leaves the action without a shortcut.
    action->setShortcut(shortcut);
    return action;
}

QAction* DisabledItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = Item(menu, name, caption);
    action->setEnabled(false);
    return action;
}

void AddFileMenu(QMenuBar* bar, MainMenus& menus) {
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    menus.FileOpen = Item(file, "mnuFileOpen", "&Open", QKeySequence("Ctrl+O"));
    file->addSeparator();
    menus.FileSave = Item(file, "mnuFileSave", "&Save", QKeySequence("Ctrl+S"));
    menus.FileSaveAs = Item(file, "mnuFileSaveAs", "Save &As", QKeySequence("F12"));
    // Shown only while at least one recent file is listed.
    menus.RecentSeparator = file->addSeparator();
    menus.RecentSeparator->setVisible(false);
    for (int n = 1; n <= MainMenus::kRecentSlots; ++n) {
        // Slots are made blank and named afterwards, since each name carries its slot number:
        // "mnuFileRecent1" to "mnuFileRecent6".
        QAction* recent = Item(file, "", "");
        recent->setObjectName(QString("mnuFileRecent%1").arg(n));
        recent->setVisible(false);
        // Slot n sits at index n - 1; the window fills and shows the slots from its recent list.
        menus.Recent[static_cast<std::size_t>(n - 1)] = recent;
    }
    file->addSeparator();
    menus.FileExit = Item(file, "mnuFileExit", "E&xit");
}

void AddBatchMenu(QMenuBar* bar, MainMenus& menus) {
    // The Batch menu itself is kept so the window can recheck Run each time it opens.
    menus.Batch = bar->addMenu("&Batch");
    menus.Batch->setObjectName("mnuBatch");
    menus.BatchRun = Item(menus.Batch, "mnuBatchRun", "&Run", QKeySequence("Ctrl+R"));
    menus.BatchRunMultiple =
        Item(menus.Batch, "mnuBatchRunMultiple", "Run &Multiple", QKeySequence("Ctrl+M"));
    menus.Batch->addSeparator();
    menus.BatchLoadOutput = DisabledItem(menus.Batch, "mnuBatchLoad", "&Load user defined output");
    menus.BatchSaveOutput = DisabledItem(menus.Batch, "mnuBatchSave", "&Save user defined output");
}

void AddToolsMenu(QMenuBar* bar, MainMenus& menus) {
    QMenu* tools = bar->addMenu("&Tools");
    tools->setObjectName("mnuTools");
    menus.ToolsStartWevlon = DisabledItem(tools, "mnuToolsStartWevlon", "&Start Wevlon");
    menus.ToolsSideViewPaths = Item(tools, "mnuToolsSideViewPaths", "Get SideView &Paths");
    tools->addSeparator();
    // The Table submenu is kept for its aboutToShow, which rechecks whether Flipped may be
    // offered.
    menus.Table = tools->addMenu("&Table");
    menus.Table->setObjectName("mnuToolsTable");
    menus.ToolsFlipped = Item(menus.Table, "mnuToolsFlipped", "&Flipped", QKeySequence("Ctrl+F"));
    // Checkable, so triggering it toggles the check that the window reads as the flipped setting.
    menus.ToolsFlipped->setCheckable(true);
    tools->addSeparator();
    menus.ToolsOptions = Item(tools, "mnuToolsOptions", "&Options ..");
}

void AddHelpMenu(QMenuBar* bar, MainMenus& menus) {
    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    menus.HelpContents = Item(help, "mnuHelpContents", "&Contents");
    help->addSeparator();
    menus.HelpAbout = Item(help, "mnuHelpAbout", "&About");
}

void AddPopup(QMainWindow& window, MainMenus& menus) {
    // Parented to the window so it is deleted with it; it is only ever shown at a point through
    // popup.
    menus.Popup = new QMenu("Popup", &window);
    menus.Popup->setObjectName("mnuPopup");
    menus.PopupViewResults = Item(menus.Popup, "mnuPopupViewResults", "&View results");
    menus.PopupViewJoblist = Item(menus.Popup, "mnuPopupViewJoblist", "&View joblist");
    // Deleting jobs from the grid is not offered: the entry stays disabled.
    menus.PopupDeleteJobs = DisabledItem(menus.Popup, "mnuPopupDeleteJobs", "&Delete job(s)");
    menus.Popup->addSeparator();
    // Both viewer entries wait for a run's stored results and a selection of jobs.
    menus.PopupSideView = DisabledItem(menus.Popup, "mnuPopupSideView", "Results in &SideView");
    menus.PopupMaps = DisabledItem(menus.Popup, "mnuPopupMaps", "Results in &Maps");
}

}  // namespace

MainMenus BuildMainMenus(QMainWindow& window) {
    MainMenus menus;
    QMenuBar* bar = window.menuBar();
    AddFileMenu(bar, menus);
    AddBatchMenu(bar, menus);
    AddToolsMenu(bar, menus);
    AddHelpMenu(bar, menus);
    AddPopup(window, menus);
    return menus;
}

}  // namespace vld
