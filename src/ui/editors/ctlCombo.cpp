/*
 * Backs a combo box with a flat model that keeps its entries sorted by case-folded text, so the
 * combo box never sorts. A single add inserts at the sorted place as a row insert. A bulk add
 * appends, then stable-sorts once under a model reset. Lookups by text or item data scan the
 * model's entries in sorted order. An empty selection stays empty after a single add, and a bulk
 * add or clear always leaves nothing selected.
 */
#include "ui/editors/ctlCombo.h"

#include <QAbstractListModel>
#include <algorithm>

namespace vld {

// The entries in sorted order with their item data, as one plain list: no item objects per entry.
class SortedItemModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;
    // The sort key is the text folded to one letter case once, so sorting compares plain texts.
    struct Entry {
        // Key can be built from Text because members initialise in declaration order, and Text is
        // declared first.
        Entry(QString text, int data) : Text(std::move(text)), Key(Text.toCaseFolded()), Data(data) {}
        QString Text;
        QString Key;
        int Data = 0;
        // Keys that differ only in letter case compare equal, so "abc" and "ABC" keep their
        // insertion order.
        bool operator<(const Entry& other) const { return Key < other.Key; }
    };

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // The list is flat: only the root has rows.
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // A row past the end gives an empty value instead of indexing out of range.
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            return entry.Text;
        }
        // UserRole holds the item data that currentData reads.
        return role == Qt::UserRole ? QVariant(entry.Data) : QVariant();
    }
    const std::vector<Entry>& Entries() const { return entries_; }

    void Clear() {
        beginResetModel();
        entries_.clear();
        endResetModel();
    }
    int Insert(Entry entry) {
        // upper_bound places a new entry after any with an equal key. Adding "Alpha" to ["alpha",
        // "beta"] gives row 1.
        const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry);
        const int row = static_cast<int>(at - entries_.begin());
        // The rows are announced around the insert so views shift their rows, the current one
        // included.
        beginInsertRows({}, row, row);
        entries_.insert(at, std::move(entry));
        endInsertRows();
        return row;
    }
    void Append(std::vector<Entry> more) {
        beginResetModel();
        std::move(more.begin(), more.end(), std::back_inserter(entries_));
        // stable_sort keeps older entries before new ones with an equal key. The reset makes views
        // reread every row.
        std::stable_sort(entries_.begin(), entries_.end());
        endResetModel();
    }

  private:
    std::vector<Entry> entries_;
};

ctlCombo::ctlCombo(QWidget* parent) : QComboBox(parent), items_(new SortedItemModel(this)) {
    setEditable(false);
    setModel(items_);
    // Measuring every entry for the width would cost as much as the fill: the width follows the layout.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ctlCombo::Clear() {
    items_->Clear();
    // The model reset drops the rows, and the index is also set to -1 explicitly.
    setCurrentIndex(-1);
}

int ctlCombo::AddItem(const std::string& text, int itemData) {
    const int selected = currentIndex();
    // Negative data is stored as 0, so the default of -1 reads as 0.
    const int row = items_->Insert({QString::fromStdString(text), std::max(itemData, 0)});
    // If nothing was selected before the insert, nothing is left selected after it.
    if (selected < 0) {
        setCurrentIndex(-1);
    }
    return row;
}

void ctlCombo::AddItems(std::vector<std::pair<std::string, int>> items) {
    std::vector<SortedItemModel::Entry> entries;
    entries.reserve(items.size());
    for (auto& [text, data] : items) {
        entries.push_back({QString::fromStdString(text), std::max(data, 0)});
    }
    items_->Append(std::move(entries));
    setCurrentIndex(-1);
}

std::string ctlCombo::GetSelectedItem() const {
    // With no current entry this gives empty text.
    return currentIndex() < 0 ? std::string() : currentText().toStdString();
}

int ctlCombo::GetSelectedItemData() const {
    // With nothing selected this gives 0, the same value as an entry added without item data.
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

void ctlCombo::SetIndex(int position) {
    // A position at or past the end clears the selection.
    setCurrentIndex(position < count() ? position : -1);
}

void ctlCombo::SetIndexByText(const std::string& text) {
    const QString wanted = QString::fromStdString(text).toCaseFolded();
    const auto& entries = items_->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The comparison uses folded keys, so "BETA" finds "beta". Among duplicates, the first in
        // sorted order wins.
        if (entries[i].Key == wanted) {
            setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
}

int ctlCombo::SetIndexByItemData(int itemData) {
    const auto& entries = items_->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A value of 0 also matches every entry added without item data.
        if (entries[i].Data == itemData) {
            setCurrentIndex(static_cast<int>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace vld
