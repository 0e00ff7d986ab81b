#pragma once

#include <QComboBox>
#include <string>
#include <utility>
#include <vector>

namespace vld {

class SortedItemModel;

// A sorted, non-editable drop-down list whose entries carry item data; typing jumps to the first entry
// that starts with what was typed. A bulk fill sorts once, so a list of many thousand locations fills
// at once.
class ctlCombo : public QComboBox {
    Q_OBJECT
  public:
    explicit ctlCombo(QWidget* parent = nullptr);

    void Clear();
    // Inserts at the sorted place; item data below 0 is not attached (reads as 0). Returns the position.
    int AddItem(const std::string& text, int itemData = -1);
    // Adds all entries and sorts once.
    void AddItems(std::vector<std::pair<std::string, int>> items);
    std::string GetSelectedItem() const;
    int GetSelectedItemData() const;
    void SetIndex(int position);
    // The first entry equal to text without regard to letter case; nothing changes when none is.
    void SetIndexByText(const std::string& text);
    // The first entry with the item data; -1 (and nothing selected changes) when none has it.
    int SetIndexByItemData(int itemData);
    bool Sorted() const { return true; }

  private:
    SortedItemModel* items_;
};

}  // namespace vld
