#pragma once

#include <QObject>

#include "ui/window/MainWindow.h"

namespace vld {

struct AppContext;

// Carries out the main window's editor commands: the buttons of the parameter sets and the outputs,
// "B&rowse", Tools > "&Options .." and Help > "&About". Each opens its window modally over the main
// window, takes its result into the batch and refreshes the window.
class EditorCommands : public QObject {
    Q_OBJECT
  public:
    EditorCommands(MainWindow& window, AppContext& ctx);

    void Open(MainWindow::Editor editor);

  private:
    int SelectedItem(bool parameterList) const;
    void EditParameterSet(bool add);
    void DeleteParameterSet();
    void EditOutput(bool add);
    void DeleteOutput();
    void BrowseBaseCase();
    void EditOptions();
    void ShowAbout();

    MainWindow& window_;
    AppContext& ctx_;
};

}  // namespace vld
