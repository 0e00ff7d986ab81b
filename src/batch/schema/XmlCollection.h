/*
 * Wraps a vector with 1-based access and keeps the element name and minimum count for the code
 * that reads and writes documents.
 */
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "batch/schema/BindingError.h"

namespace vld {

// A repeated element of a binding object. Items are numbered from 1; the occurrence limits are
// checked when a document is read or written.
template <typename T>
class XmlCollection {
  public:
    XmlCollection(const char* element, int minOccurs) : element_(element), minOccurs_(minOccurs) {}

    int Count() const { return static_cast<int>(items_.size()); }
    // Item(1) is the first item. Item(0) or Item(Count()+1) throws error 9.
    T& Item(int i) { return items_[Index(i)]; }
    const T& Item(int i) const { return items_[Index(i)]; }
    void Add(T item) { items_.push_back(std::move(item)); }
    // The returned reference is invalidated by a later Add or AddNew that grows the vector.
    T& AddNew() { return items_.emplace_back(); }
    // Later items move down one place, so their numbers drop by one.
    void Remove(int i) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Index(i))); }
    void Clear() { items_.clear(); }
    void Reserve(int count) { items_.reserve(static_cast<std::size_t>(count)); }

    const char* Element() const { return element_; }
    int MinOccurs() const { return minOccurs_; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    // Maps i to i-1 after checking 1 <= i <= Count, so an empty collection rejects every index.
    std::size_t Index(int i) const {
        if (i < 1 || i > Count()) {
            throw BindingError(9, "XmlCollection.Item", "Subscript out of range");
        }
        return static_cast<std::size_t>(i - 1);
    }
    const char* element_;
    int minOccurs_;
    std::vector<T> items_;
};

}  // namespace vld
