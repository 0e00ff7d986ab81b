/*
 * Holds how many more items a batch file may create, starting from the file's byte size (zero when
 * no content is read), and fails once a take exceeds it.
 */
#include "batch/ItemBudget.h"

#include "base/Failure.h"
#include "platform/FileSystem.h"

namespace vld {

void ItemBudget::Take(std::int64_t items) {
    if (items > left_) {
        throw Failure(7, "Out of memory");
    }
    left_ -= items;
}

ItemBudget ItemBudget::OfFile(const std::string& file) {
    const auto content = platform::ReadWholeFile(file);
    return ItemBudget(content ? static_cast<std::int64_t>(content->size()) : 0);
}

}  // namespace vld
