#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vld {

// Finds, among the entities of a file, the first one with a given id. Built once from views into the
// file's text; an open-addressing table of positions, so a file of many thousands of entities is indexed
// without an allocation per id.
class FirstIdTable {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // How ids are compared: exactly, or with ASCII letters of either case alike.
    enum class LetterCase { Exact, Ignored };

    // ids[i] is the id of entity i; a view without data stands for an entity without id.
    void Build(std::vector<std::string_view> ids, LetterCase letterCase = LetterCase::Exact);
    // The first entity whose id is id; npos when none.
    std::size_t Find(std::string_view id) const;
    // The id of entity i as given to Build.
    std::string_view Id(std::size_t i) const { return ids_[i]; }

  private:
    struct Entry {
        std::uint32_t entity = 0;  // + 1; 0 for an empty slot
        std::uint32_t hash = 0;    // the id's hash, high half: most probes need not read the id itself
    };
    std::size_t Slot(std::string_view id, std::uint64_t hash) const;

    std::vector<std::string_view> ids_;
    std::vector<Entry> slots_;
    LetterCase letterCase_ = LetterCase::Exact;
};

}  // namespace vld
