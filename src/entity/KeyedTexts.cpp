/*
 * Keeps texts in the order they were added, with a hash map from each key to its position in the
 * parallel key and item vectors.
 */
#include "entity/KeyedTexts.h"

namespace vld {

bool KeyedTexts::Add(const std::string& key, const std::string& item) {
    // The map entry is made first, so a duplicate key leaves both vectors untouched.
    if (!index_.emplace(key, keys_.size()).second) {
        return false;
    }
    keys_.push_back(key);
    items_.push_back(item);
    return true;
}

const std::string* KeyedTexts::Find(const std::string& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &items_[found->second];
}

}  // namespace vld
