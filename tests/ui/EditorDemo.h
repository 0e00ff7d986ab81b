#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/ErrorFile.h"
#include "app/StartRoutine.h"
#include "run/AppContext.h"
#include "services/IniAccess.h"
#include "support/RecordingSink.h"
#include "support/TempDir.h"
#include "ui/editors/EditorCommands.h"
#include "ui/editors/frmParameter.h"
#include "ui/grid/JobGridModel.h"
#include "ui/window/MainWindow.h"

namespace vld::test {

// Acts on the next modal dialog of the type as soon as it is up; a nested one (the pick list of an
// editor) is met while the first is still open.
template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

template <typename Widget = QWidget>
Widget* Child(QObject* parent, const char* name) {
    return parent->findChild<Widget*>(name);
}

// Selects the lines of the pick list with these texts (each text's first line) and presses "&OK".
inline void PickLines(const QStringList& texts) {
    WhenModal<frmParameter>([texts](frmParameter* pick) {
        auto* list = pick->findChild<QListView*>();
        QAbstractItemModel* model = list->model();
        for (const QString& text : texts) {
            const QModelIndexList found =
                model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
            if (!found.isEmpty()) {
                list->selectionModel()->select(found.front(), QItemSelectionModel::Select);
            }
        }
        Child<QPushButton>(pick, "cmdOK")->click();
    });
}

// A copy of the demo project, its folder current, the program started on it with messages recorded
// (and answered OK), and the main window with its editor commands.
class EditorDemo {
  public:
    EditorDemo() : inDemo(Prepare()), ctx(sink) {
        const ErrorFile errorFile(dir.path().string());
        RunStartRoutine(ctx, {"vldbatch.ini"}, DefaultBatchSteps(), errorFile);
        window = std::make_unique<MainWindow>(ctx);
        editors = new EditorCommands(*window, ctx);
        window->Start();
    }
    std::string Path(const std::string& name) const { return dir.file(name); }
    QPushButton* Button(const char* name) const { return Child<QPushButton>(window.get(), name); }
    void Open(const std::string& name) { window->OpenBatch(Path(name)); }

    TempDir dir;
    ScopedCurrentDirectory inDemo;
    RecordingSink sink;
    AppContext ctx;
    std::unique_ptr<MainWindow> window;
    EditorCommands* editors = nullptr;

  private:
    std::filesystem::path Prepare() {
        std::filesystem::copy(VLDBATCH_SOURCE_DIR "/examples/demo", dir.path(),
                              std::filesystem::copy_options::recursive);
        bool ok = false;
        IniAccess::WriteIniValue("General", "UserIniFile", dir.file("options.ini"), dir.file("vldbatch.ini"),
                                 ok);
        WriteFile(dir.file("options.ini"), "");
        return dir.path();
    }
};

}  // namespace vld::test
