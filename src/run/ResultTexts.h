#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vld {

// The texts of the job grid's output cells, one per job and output, both 1-based. A grid of a hundred
// thousand jobs holds a million of them, so a cell takes eight bytes: a number is kept as the value its
// text was written from (GridValueText gives the text back), any other text (a result file's name,
// the same for every job) once in a shared list.
class ResultTexts {
  public:
    // Empties every cell; the cells take no room until the first text arrives.
    void Reset(int jobs, int outputs);
    // A cell outside the jobs and outputs of the last reset is ignored.
    void Set(int job, int output, std::string_view text);
    std::string Get(int job, int output) const;

  private:
    struct Cell {
        std::uint32_t Kind = 0;  // kEmpty, kNumber, or kFirstShared + the index of a shared text
        float Number = 0;
    };
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kNumber = 1;
    static constexpr std::uint32_t kFirstShared = 2;

    bool Inside(int job, int output) const;
    std::size_t Index(int job, int output) const;
    const Cell* At(int job, int output) const;
    std::uint32_t SharedIndex(std::string_view text);

    int jobs_ = 0;
    int outputs_ = 0;
    std::vector<Cell> cells_;
    std::vector<std::string> shared_;
    std::unordered_map<std::string, std::uint32_t> sharedIndex_;
};

}  // namespace vld
