/*
 * Builds the non-modal "Simulations Running" notice, a single centred label at one and a half
 * times its default font size, in a window that refuses to be closed.
 */
#include "ui/window/SimulationsRunningNotice.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vld {

SimulationsRunningNotice::SimulationsRunningNotice(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmSimsRunning");
    setWindowTitle(caption);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel("Simulations Running", this);
    text->setAlignment(Qt::AlignCenter);
    QFont font = text->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    text->setFont(font);
    layout->addWidget(text);
    layout->setContentsMargins(24, 24, 24, 24);
}

void SimulationsRunningNotice::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the notice open; setVisible(false) still hides it, since hiding
    // sends no close event.
    event->ignore();
}

}  // namespace vld
