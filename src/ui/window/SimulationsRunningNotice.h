#pragma once

#include <QDialog>

namespace vld {

// frmSimsRunning: "Simulations Running", shown without blocking while the jobs of a run go on; it has
// no buttons and cannot be closed by the user.
class SimulationsRunningNotice : public QDialog {
    Q_OBJECT
  public:
    SimulationsRunningNotice(const QString& caption, QWidget* parent);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}
};

}  // namespace vld
