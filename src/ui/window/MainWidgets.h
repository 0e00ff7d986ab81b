#pragma once

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace vld {

class JobGridView;

// The widgets of the main window, laid out by BuildMainWidgets: the base case, the two lists with their
// buttons, the job grid with the result buttons beside it, and the status bar's two panels. Each widget
// carries its form name ("txtBaseCase", "cmdParAdd", ...) as object name.
struct MainWidgets {
    QPlainTextEdit* BaseCase = nullptr;
    QPushButton* Browse = nullptr;
    QListWidget* Parameters = nullptr;
    QPushButton* ParameterAdd = nullptr;
    QPushButton* ParameterDelete = nullptr;
    QPushButton* ParameterEdit = nullptr;
    QListWidget* Outputs = nullptr;
    QPushButton* OutputAdd = nullptr;
    QPushButton* OutputDelete = nullptr;
    QPushButton* OutputEdit = nullptr;
    JobGridView* Grid = nullptr;
    QPushButton* Maps = nullptr;
    QPushButton* Sideview = nullptr;
    QLabel* StatusText = nullptr;
    QLabel* StatusBatchFile = nullptr;
};

// Builds the widgets into the window's central widget and status bar. Sizes are in characters of the
// window's font, so the layout holds at any display scale.
MainWidgets BuildMainWidgets(QWidget& central, QStatusBar& statusBar);

}  // namespace vld
