/*
 * Stores the job grid's cell texts compactly. Set classifies each text as empty, as a number that
 * GridValueText reproduces exactly, or as a shared text interned once in shared_, with
 * sharedIndex_ mapping the text to its position. Get reverses that mapping. The cell array is
 * allocated only at the first Set after a Reset, and Inside bounds every access.
 */
#include "run/ResultTexts.h"

#include <charconv>

#include "run/OutputGridCell.h"

namespace vld {

namespace {

// The value of a text that GridValueText writes exactly so, for no other text.
bool AsGridValue(std::string_view text, float& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must parse, and the value must format back to the same text. A text such as
    // "1.50" that GridValueText writes differently is kept as shared text, so Get always returns
    // exactly what was set.
    return error == std::errc() && stop == end && GridValueText(value) == text;
}

}  // namespace

void ResultTexts::Reset(int jobs, int outputs) {
    // Negative sizes clamp to zero, so Inside then rejects every cell.
    jobs_ = jobs > 0 ? jobs : 0;
    outputs_ = outputs > 0 ? outputs : 0;
    cells_.clear();
    // shrink_to_fit gives back the memory of the previous grid rather than only clearing it.
    cells_.shrink_to_fit();
    shared_.clear();
    sharedIndex_.clear();
}

void ResultTexts::Set(int job, int output, std::string_view text) {
    if (!Inside(job, output)) {
        return;
    }
    if (cells_.empty()) {
        // Allocation on first use; until then At returns null and Get gives empty text.
        cells_.resize(static_cast<std::size_t>(jobs_) * static_cast<std::size_t>(outputs_));
    }
    Cell& cell = cells_[Index(job, output)];
    if (text.empty()) {
        cell = {};
    } else if (float value = 0; AsGridValue(text, value)) {
        cell = {kNumber, value};
    } else {
        cell = {kFirstShared + SharedIndex(text), 0};
    }
}

std::string ResultTexts::Get(int job, int output) const {
    const Cell* cell = At(job, output);
    if (cell == nullptr || cell->Kind == kEmpty) {
        return {};
    }
    if (cell->Kind == kNumber) {
        return GridValueText(cell->Number);
    }
    return shared_[cell->Kind - kFirstShared];
}

bool ResultTexts::Inside(int job, int output) const {
    return job >= 1 && job <= jobs_ && output >= 1 && output <= outputs_;
}

std::size_t ResultTexts::Index(int job, int output) const {
    // Row-major: job 2, output 3 with 5 outputs gives 1*5 + 2 = 7.
    return static_cast<std::size_t>(job - 1) * static_cast<std::size_t>(outputs_) +
           static_cast<std::size_t>(output - 1);
}

const ResultTexts::Cell* ResultTexts::At(int job, int output) const {
    return cells_.empty() || !Inside(job, output) ? nullptr : &cells_[Index(job, output)];
}

std::uint32_t ResultTexts::SharedIndex(std::string_view text) {
    // try_emplace inserts only an absent text. The candidate index is the size before the push, so
    // it names the element added next.
    const auto [at, added] =
        sharedIndex_.try_emplace(std::string(text), static_cast<std::uint32_t>(shared_.size()));
    if (added) {
        shared_.emplace_back(text);
    }
    return at->second;
}

}  // namespace vld
