#pragma once

#include <QDialog>
#include <string>

namespace vld {

struct AppContext;

// The about window: the program's title, icon, version, description and disclaimer; "&System Info..."
// shows what the program knows of the system it runs on, to copy into a question for support.
class frmAbout : public QDialog {
    Q_OBJECT
  public:
    frmAbout(QWidget* parent, AppContext& ctx);

  private:
    void ShowSystemInfo();

    AppContext& ctx_;
};

}  // namespace vld
