/*
 * Shows the program's message boxes as Qt modal dialogs. One style code is split into an icon part
 * and a button part, the dialog runs, and the Qt button that was pressed is turned back into the
 * program's answer code.
 */
#include "ui/QtMessageSink.h"

#include <QMessageBox>
#include <QString>

namespace vld {

namespace {

// Only the masked bits are compared with the icon constants, so a style with none of them set gets
// no icon.
QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
        case MsgBox::Critical:
            return QMessageBox::Critical;
        case MsgBox::Question:
            return QMessageBox::Question;
        case MsgBox::Exclamation:
            return QMessageBox::Warning;
        case MsgBox::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// A zero button part, or any value not listed, falls back to a lone OK button.
QMessageBox::StandardButtons ButtonsOf(int style) {
    switch (style & 0x0F) {
        case MsgBox::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgBox::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgBox::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

// Any button not listed here, Ok included, reads as Answer::Ok.
int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Ok;
    }
}

}  // namespace

// The one style code in buttons chooses both the icon and the buttons.
int QtMessageSink::ShowMessageBox(const std::string& prompt, int buttons, const std::string& title) {
    QMessageBox box(IconOf(buttons), QString::fromStdString(title), QString::fromStdString(prompt),
                    ButtonsOf(buttons));
    return AnswerOf(box.exec());
}

}  // namespace vld
