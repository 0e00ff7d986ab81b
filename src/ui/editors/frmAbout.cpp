/*
 * Builds the about dialog in code: an icon beside stacked labels for the title, version,
 * description and disclaimer, with OK and "&System Info..." below them. The title is the message
 * reporter's program title. System Info asks for a description of the system and shows it
 * read-only in a second modal dialog that has a copy button. When no description comes back, a
 * warning message is reported instead.
 */
#include "ui/editors/frmAbout.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/AboutText.h"
#include "run/AppContext.h"
#include "services/MessageSink.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// Every label wraps, so the dialog's fixed width decides the line breaks.
QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent, AppContext& ctx) : QDialog(parent), ctx_(ctx) {
    setObjectName("frmAbout");
    const QString title = QString::fromStdString(ctx_.Messages.ProgramTitle);
    setWindowTitle("About " + title);
    auto* icon = new QLabel(this);
    icon->setObjectName("picIcon");
    // The parent's icon is used when it has one, otherwise the style's computer icon, drawn at 48
    // by 48 pixels.
    const QIcon windowIcon = parent && !parent->windowIcon().isNull()
                                 ? parent->windowIcon()
                                 : style()->standardIcon(QStyle::SP_ComputerIcon);
    icon->setPixmap(windowIcon.pixmap(48, 48));

    auto* texts = new QVBoxLayout;
    QLabel* caption = Label(this, "lblTitle", title);
    QFont large = caption->font();
    large.setBold(true);
    // The title is 1.4 times the dialog's font size; for example, 10pt becomes 14pt.
    large.setPointSizeF(large.pointSizeF() * 1.4);
    caption->setFont(large);
    texts->addWidget(caption);
    texts->addWidget(Label(this, "lblVersion", QString::fromStdString(AboutVersionText())));
    texts->addWidget(Label(this, "lblDescription", kAboutDescription));
    // One line of space separates the description from the disclaimer.
    texts->addSpacing(fontMetrics().lineSpacing());
    texts->addWidget(Label(this, "lblDisclaimer", kAboutDisclaimer));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* systemInfo = new QPushButton("&System Info...", this);
    systemInfo->setObjectName("cmdSysInfo");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(systemInfo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The width is fixed at 60 average characters, and the height follows the wrapped labels.
    setFixedWidth(60 * fontMetrics().averageCharWidth());

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(systemInfo, &QPushButton::clicked, this, &frmAbout::ShowSystemInfo);
}

void frmAbout::ShowSystemInfo() {
    const std::optional<std::string> text = SystemInformationText(
        qVersion(), ctx_.ProgramIniFile, ctx_.Settings.UserIniFile, ctx_.Environment.DecimalSeparator);
    // An empty result means the information could not be gathered, so a warning is reported
    // instead of the dialog.
    if (!text) {
        ReportMessage(ctx_.Messages, "System Information Is Unavailable At This Time", MsgBox::OkOnly, "",
                      Level::Warning, true);
        return;
    }
    // The info dialog lives on the stack and is modal over the about window. The widgets created
    // with it as parent go away with it when the method returns.
    QDialog info(this);
    info.setObjectName("frmSystemInfo");
    info.setWindowTitle("System Information");
    auto* view = new QPlainTextEdit(QString::fromStdString(*text), &info);
    view->setObjectName("txtSystemInfo");
    view->setReadOnly(true);
    auto* copy = new QPushButton("&Copy", &info);
    copy->setObjectName("cmdCopy");
    auto* close = new QPushButton("&Close", &info);
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(&info);
    layout->addWidget(view);
    layout->addLayout(buttons);
    // The info dialog opens 60 average characters wide and 14 lines high.
    info.resize(60 * fontMetrics().averageCharWidth(), 14 * fontMetrics().lineSpacing());
    connect(copy, &QPushButton::clicked, view,
            [view] { QApplication::clipboard()->setText(view->toPlainText()); });
    connect(close, &QPushButton::clicked, &info, &QDialog::accept);
    info.exec();
}

}  // namespace vld
