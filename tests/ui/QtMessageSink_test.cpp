/*
 * Checks that QtMessageSink turns a numeric style into a QMessageBox's buttons and icon, and the
 * button pressed into a numeric result. Each test builds a MessageBoxAnswerer before the blocking
 * call. Its zero-delay timer therefore fires inside the box's own event loop, records what the box
 * shows and presses the chosen button.
 */
#include "ui/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace vld {

// Answers the next message box with the given button and records what it showed.
class MessageBoxAnswerer {
  public:
    // Must be built before ShowMessageBox, which blocks until the box closes. If no message box is
    // modal when the timer fires, nothing is recorded.
    explicit MessageBoxAnswerer(QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(button)->click();
        });
    }
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

class QtMessageSinkTest : public QObject {
    Q_OBJECT
  private slots:
    void yesNoCancelQuestionAnsweredNo() {
        QtMessageSink sink;
        MessageBoxAnswerer answerer(QMessageBox::No);
        // Style 3 + 32 is expected to give Yes, No and Cancel with a question icon, and pressing
        // No returns 7.
        QCOMPARE(sink.ShowMessageBox("Do you want to save the changes?", 3 + 32, "VldBatch"), 7);
        QCOMPARE(answerer.text, QString("Do you want to save the changes?"));
        QCOMPARE(answerer.title, QString("VldBatch"));
        QCOMPARE(answerer.icon, QMessageBox::Question);
        QCOMPARE(answerer.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }

    void criticalOkBoxAnswersOk() {
        QtMessageSink sink;
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        // Style 16 gives a lone OK button with a critical icon, and OK returns 1.
        QCOMPARE(sink.ShowMessageBox("Inifile not found: /x.ini", 16, "Error:"), 1);
        QCOMPARE(answerer.icon, QMessageBox::Critical);
        QCOMPARE(answerer.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void okCancelAnsweredCancel() {
        QtMessageSink sink;
        MessageBoxAnswerer answerer(QMessageBox::Cancel);
        // Style 1 + 48 gives OK and Cancel with a warning icon, and Cancel returns 2.
        QCOMPARE(sink.ShowMessageBox("Go on?", 1 + 48, "T"), 2);
        QCOMPARE(answerer.icon, QMessageBox::Warning);
    }
};

}  // namespace vld

QTEST_MAIN(vld::QtMessageSinkTest)
#include "QtMessageSink_test.moc"
