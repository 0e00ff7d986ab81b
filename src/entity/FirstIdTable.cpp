#include "entity/FirstIdTable.h"

#include <bit>

#include "base/TextCase.h"

namespace vld {

namespace {

// FNV-1a: ids are short, so a simple byte hash is quicker than a general one. Ids that are to match in
// any letter case hash their lower-case form.
std::uint64_t Hash(std::string_view id, FirstIdTable::LetterCase letterCase) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : id) {
        const char byte = letterCase == FirstIdTable::LetterCase::Ignored ? LowerAscii(c) : c;
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

void FirstIdTable::Build(std::vector<std::string_view> ids, LetterCase letterCase) {
    ids_ = std::move(ids);
    letterCase_ = letterCase;
    // At most two thirds full: short probes, in a table small enough to stay in the cache.
    slots_.assign(std::bit_ceil(ids_.size() + ids_.size() / 2 + 2), Entry{});
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i].data() == nullptr) {
            continue;
        }
        const std::uint64_t hash = Hash(ids_[i], letterCase_);
        Entry& slot = slots_[Slot(ids_[i], hash)];
        if (slot.entity == 0) {
            slot = {static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(hash >> 32)};
        }
    }
}

std::size_t FirstIdTable::Find(std::string_view id) const {
    if (slots_.empty()) {
        return npos;
    }
    const Entry& slot = slots_[Slot(id, Hash(id, letterCase_))];
    return slot.entity == 0 ? npos : slot.entity - 1;
}

// The slot of id: where it stands, or the empty slot where it would go.
std::size_t FirstIdTable::Slot(std::string_view id, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto high = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Entry& slot = slots_[at];
        if (slot.entity == 0) {
            return at;
        }
        if (slot.hash != high) {
            continue;
        }
        const std::string_view held = ids_[slot.entity - 1];
        if (letterCase_ == LetterCase::Exact ? held == id : EqualsIgnoreCase(held, id)) {
            return at;
        }
    }
}

}  // namespace vld
