/*
 * Lays out the main window's central widget from top to bottom: the base case text with Browse,
 * the parameter and output lists side by side, a line, then the job grid with the result buttons
 * to its right. It fills a MainWidgets with a pointer to each part. Every widget gets a Qt parent,
 * so the window owns them and the struct only points at them. The status bar gets two labels, one
 * for the status text and one for the batch file.
 */
#include "ui/window/MainWidgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ui/grid/JobGridView.h"

namespace vld {

namespace {

int Characters(const QWidget& widget, int count) {
    // Plain character widths with no padding: 30 characters of 7 pixels give 210.
    return count * widget.fontMetrics().averageCharWidth();
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, bool enabled) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setEnabled(enabled);
    return button;
}

QGroupBox* BaseCaseFrame(QWidget& central, MainWidgets& widgets) {
    auto* frame = new QGroupBox("Base Project and Case", &central);
    auto* layout = new QHBoxLayout(frame);
    widgets.BaseCase = new QPlainTextEdit(frame);
    widgets.BaseCase->setObjectName("txtBaseCase");
    widgets.BaseCase->setReadOnly(true);
    // With the scroll bar always there, longer text does not change the width left for the text.
    widgets.BaseCase->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    widgets.BaseCase->setFixedHeight(5 * widgets.BaseCase->fontMetrics().lineSpacing());
    widgets.Browse = Button(frame, "cmdBrowse", "B&rowse", true);
    layout->addWidget(widgets.BaseCase, 1);
    // Browse is the only button here that starts enabled, aligned with the text's first line.
    layout->addWidget(widgets.Browse, 0, Qt::AlignTop);
    return frame;
}

// A list with "&Add", "&Delete" and "&Edit" to its right, all disabled at first.
QGroupBox* ListFrame(QWidget& central, const QString& title, const char* listName, const char* prefix,
                     QListWidget*& list, QPushButton*& add, QPushButton*& remove, QPushButton*& edit) {
    auto* frame = new QGroupBox(title, &central);
    auto* layout = new QHBoxLayout(frame);
    list = new QListWidget(frame);
    list->setObjectName(listName);
    list->setMinimumWidth(Characters(*list, 30));
    // A few lines are enough: the height of the window goes to the job grid.
    list->setMaximumHeight(7 * list->fontMetrics().lineSpacing());
    auto* buttons = new QVBoxLayout;
    // Names join the prefix and the action, so "cmdPar" gives "cmdParAdd", "cmdParDelete" and
    // "cmdParEdit".
    add = Button(frame, (QString(prefix) + "Add").toLatin1().constData(), "&Add", false);
    remove = Button(frame, (QString(prefix) + "Delete").toLatin1().constData(), "&Delete", false);
    edit = Button(frame, (QString(prefix) + "Edit").toLatin1().constData(), "&Edit", false);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(edit);
    // The stretch keeps the three buttons at the top of the frame.
    buttons->addStretch();
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    return frame;
}

QGroupBox* ResultsFrame(QWidget& central, MainWidgets& widgets) {
    auto* frame = new QGroupBox("View results in...", &central);
    auto* layout = new QVBoxLayout(frame);
    widgets.Maps = Button(frame, "cmdMaps", "&Maps", false);
    // Both result buttons start off; the window turns them on once results and a fitting selection
    // allow it.
    widgets.Maps->setToolTip("Select one row from the results to show in WEVLON");
    widgets.Sideview = Button(frame, "cmdSideview", "&Sideview", false);
    widgets.Sideview->setToolTip("Select one or more rows from the results to show in SIDEVIEW");
    layout->addWidget(widgets.Maps);
    layout->addWidget(widgets.Sideview);
    layout->addStretch();
    return frame;
}

}  // namespace

MainWidgets BuildMainWidgets(QWidget& central, QStatusBar& bar) {
    MainWidgets widgets;
    auto* layout = new QVBoxLayout(&central);
    layout->addWidget(BaseCaseFrame(central, widgets));

    auto* lists = new QHBoxLayout;
    lists->addWidget(ListFrame(central, "Parameter Sets", "lstParameters", "cmdPar", widgets.Parameters,
                               widgets.ParameterAdd, widgets.ParameterDelete, widgets.ParameterEdit));
    lists->addWidget(ListFrame(central, "User Defined Output", "lstOutputs", "cmdOut", widgets.Outputs,
                               widgets.OutputAdd, widgets.OutputDelete, widgets.OutputEdit));
    layout->addLayout(lists);

    auto* line = new QFrame(&central);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    auto* lower = new QHBoxLayout;
    widgets.Grid = new JobGridView(&central);
    // Stretch factor 1 gives the grid all the width the result buttons leave.
    lower->addWidget(widgets.Grid, 1);
    lower->addWidget(ResultsFrame(central, widgets));
    // Only this row stretches vertically, so a taller window grows the grid.
    layout->addLayout(lower, 1);

    widgets.StatusText = new QLabel(&bar);
    widgets.StatusText->setObjectName("sbStatusText");
    widgets.StatusBatchFile = new QLabel(&bar);
    widgets.StatusBatchFile->setObjectName("sbBatchFile");
    bar.addWidget(widgets.StatusText, 1);
    // Stretch factors 1 and 2 share the bar's spare width one to two between the status text and
    // the batch file.
    bar.addWidget(widgets.StatusBatchFile, 2);
    return widgets;
}

}  // namespace vld
