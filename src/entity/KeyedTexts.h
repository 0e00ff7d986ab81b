#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace vld {

// A collection of texts under unique keys, kept in the order they were added. Keys are compared exactly:
// ids of model objects that differ in letter case are different objects.
class KeyedTexts {
  public:
    // False, and nothing added, when the key is already present.
    bool Add(const std::string& key, const std::string& item);
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    // The item under key, or null.
    const std::string* Find(const std::string& key) const;

    std::size_t Count() const { return keys_.size(); }
    const std::vector<std::string>& Keys() const { return keys_; }
    const std::vector<std::string>& Items() const { return items_; }

  private:
    std::vector<std::string> keys_;
    std::vector<std::string> items_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace vld
