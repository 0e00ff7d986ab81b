/*
 * Base for modal editors. The cancelled flag starts true, so closing by any route counts as a
 * cancel, and only Confirmed clears it before accepting.
 */
#include "ui/editors/CancellableDialog.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vld {

QHBoxLayout* CancellableDialog::OkCancelRow(QPushButton*& ok) {
    ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    // "&Cancel" goes through the overridden reject, so it sets the flag the same way Escape and
    // the close box do.
    connect(cancel, &QPushButton::clicked, this, &CancellableDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void CancellableDialog::Confirmed() {
    // The flag is cleared before accept, so a caller reading Cancelled after exec sees false.
    cancelled_ = false;
    accept();
}

void CancellableDialog::reject() {
    cancelled_ = true;
    QDialog::reject();
}

}  // namespace vld
