#pragma once

#include <cstdint>
#include <string>

namespace vld {

// How many items (sets, sub-parameters, classes, jobs and their class indexes, outputs, activities ...)
// a batch file may still create. Every item either format writes takes at least one byte, so a file
// cannot hold more items than it has bytes; a count beyond that comes from a broken file and must not
// make the reader allocate gigabytes. Taking more than is left fails with error 7.
class ItemBudget {
  public:
    explicit ItemBudget(std::int64_t items) : left_(items) {}
    void Take(std::int64_t items);

    // The budget of a batch file: its size in bytes.
    static ItemBudget OfFile(const std::string& file);

  private:
    std::int64_t left_;
};

}  // namespace vld
