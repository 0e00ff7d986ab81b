#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace vld {

// A modal window that its caller asks whether it was cancelled: "&Cancel", Escape and the close box
// cancel, and the window's own check of "&OK" confirms.
class CancellableDialog : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;
    bool Cancelled() const { return cancelled_; }

  protected:
    // "&OK" (the default button, named cmdOK) and "&Cancel" (cmdCancel) at the right of a row; "&Cancel"
    // cancels, "&OK" is the caller's to connect.
    QHBoxLayout* OkCancelRow(QPushButton*& ok);
    void Confirmed();
    void reject() override;

  private:
    bool cancelled_ = true;
};

}  // namespace vld
