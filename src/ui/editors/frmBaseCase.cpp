/*
 * Lets the user pick a case from a two-level tree of projects and their cases.
 * LoadProjectsWithCases fills both the tree and projects_. Each case item stores its project and
 * case positions in projects_, so a selection maps back to a cCase without a search. OK is enabled
 * only while a case item is current, and both OK and a double-click confirm only such an item.
 * Maindir and the project extension must be set before loading.
 */
#include "ui/editors/frmBaseCase.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vld {

namespace {

// Item data roles: the key (a project key or a case directory) and the two positions into
// projects_.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kProjectRole = Qt::UserRole + 1;
constexpr int kCaseRole = Qt::UserRole + 2;

}  // namespace

frmBaseCase::frmBaseCase(QWidget* parent) : CancellableDialog(parent) {
    setObjectName("frmBaseCase");
    setWindowTitle("Select Base Case");
    auto* frame = new QGroupBox("Input", this);
    tree_ = new QTreeWidget(frame);
    tree_->setObjectName("tvwCases");
    tree_->setHeaderHidden(true);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(new QLabel("Select project and case:", frame));
    frameLayout->addWidget(tree_);
    QHBoxLayout* buttons = OkCancelRow(ok_);
    // OK starts disabled, and only a current case item enables it.
    ok_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(50 * fontMetrics().averageCharWidth(), 24 * fontMetrics().lineSpacing());

    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ok_->setEnabled(CaseOf(item) != nullptr); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (CaseOf(item) != nullptr) {
            Confirm();
        }
    });
    connect(ok_, &QPushButton::clicked, this, &frmBaseCase::Confirm);
}

void frmBaseCase::LoadProjectsWithCases(Reporter& messages, const clsFileNames& names) {
    // The tree items are cleared before projects_ is replaced, so no item keeps positions into the
    // old list.
    tree_->clear();
    projects_ = vld::LoadProjectsWithCases(messages, names, maindir_, projectExt_);
    for (std::size_t p = 0; p < projects_.size(); ++p) {
        const ProjectWithCases& project = projects_[p];
        auto* root = new QTreeWidgetItem(tree_, {QString::fromStdString(project.Name)});
        root->setData(0, kKeyRole, QString::fromStdString(project.Key));
        for (std::size_t c = 0; c < project.Cases.size(); ++c) {
            auto* child = new QTreeWidgetItem(root, {QString::fromStdString(project.Cases[c].CaseName)});
            child->setData(0, kKeyRole, QString::fromStdString(project.Cases[c].CaseDir));
            // p and c are the indexes into projects_ and into that project's Cases, which CaseOf
            // reads back.
            child->setData(0, kProjectRole, static_cast<int>(p));
            child->setData(0, kCaseRole, static_cast<int>(c));
        }
    }
    tree_->expandAll();
    ok_->setEnabled(false);
}

const cCase* frmBaseCase::CaseOf(const QTreeWidgetItem* item) const {
    // Only a child with no children of its own is a case. A null item, a project root, and a
    // project without cases all give nullptr.
    if (item == nullptr || item->parent() == nullptr || item->childCount() > 0) {
        return nullptr;
    }
    const auto project = static_cast<std::size_t>(item->data(0, kProjectRole).toInt());
    const auto index = static_cast<std::size_t>(item->data(0, kCaseRole).toInt());
    // The pointer points into projects_ and holds only until the next load.
    return &projects_[project].Cases[index];
}

std::optional<cCase> frmBaseCase::ChosenCase() const {
    // The case is copied, so the result outlives the dialog and its project list.
    const cCase* chosen = Cancelled() ? nullptr : CaseOf(tree_->currentItem());
    return chosen ? std::optional<cCase>(*chosen) : std::nullopt;
}

void frmBaseCase::Confirm() {
    // Without a current case item, OK and the double-click do nothing.
    if (CaseOf(tree_->currentItem()) == nullptr) {
        return;
    }
    Confirmed();
}

}  // namespace vld
