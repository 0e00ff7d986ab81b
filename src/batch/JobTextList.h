#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/Failure.h"

namespace vld {

// A text per job (job names, store folders), 1-based. Most texts of a freshly generated job list are
// empty, so only the entries up to the last non-empty one are held: a million new jobs cost nothing.
class JobTextList {
  public:
    int Count() const { return count_; }

    // Keeps the texts by position; new positions are empty, surplus texts are dropped.
    void Resize(int count) {
        count_ = count > 0 ? count : 0;
        if (texts_.size() > static_cast<std::size_t>(count_)) {
            texts_.resize(static_cast<std::size_t>(count_));
        }
    }
    // count empty texts.
    void Recreate(int count) {
        texts_.clear();
        Resize(count);
    }

    const std::string& operator[](int job) const {
        static const std::string empty;
        const auto at = static_cast<std::size_t>(job - 1);
        return at < texts_.size() ? texts_[at] : empty;
    }
    void Set(int job, std::string text) {
        if (job < 1 || job > count_) {
            throw Failure(9, "Subscript out of range");
        }
        const auto at = static_cast<std::size_t>(job - 1);
        if (at >= texts_.size()) {
            if (text.empty()) {
                return;
            }
            texts_.resize(at + 1);
        }
        texts_[at] = std::move(text);
    }

    bool operator==(const JobTextList& other) const {
        if (count_ != other.count_) {
            return false;
        }
        for (int job = 1; job <= count_; ++job) {
            if ((*this)[job] != other[job]) {
                return false;
            }
        }
        return true;
    }

  private:
    int count_ = 0;
    std::vector<std::string> texts_;  // positions 1..texts_.size(); the rest are empty
};

}  // namespace vld
