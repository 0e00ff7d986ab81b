// Layer network: the network edits of a job: the 2D overland grid, the map tool that saves the network,
// temporary dams and dambreaks. It implements the job update's JobNetwork and uses modelinput and below.

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ScratchFile.h"

namespace vld {

// The header of an ASCII raster with its upper-left corner worked out.
struct AsciiGridHeader {
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    double upperLeftX = 0;
    double upperLeftY = 0;
    double cellSize = 0;
    float noData = 0;
};

// An ASCII raster read whole. A grid of more than LargeGridCells cells keeps its values as 4-byte
// singles in a scratch file, row after row, and fetches one value per look-up; a smaller one stays in
// memory.
class AsciiGrid {
  public:
    static constexpr std::int64_t LargeGridCells = 1'000'000;

    // Replaces the grid by the file's; false with message naming the file when it cannot be read, and
    // the grid is then empty.
    bool Read(const std::string& path, std::string& message);

    const AsciiGridHeader& Header() const { return header_; }
    bool Loaded() const { return header_.columns > 0; }
    bool InScratchFile() const { return scratch_ != nullptr; }

    // The row and column (from 1) of the cell holding the point; a point above or left of the grid
    // gives 0 or less, one below or right of it more than the grid has.
    void CellOf(double x, double y, std::int64_t& row, std::int64_t& column) const;
    bool Contains(std::int64_t row, std::int64_t column) const;
    // The value of a cell inside the grid; empty when the scratch file cannot be read.
    std::optional<float> Value(std::int64_t row, std::int64_t column) const;

  private:
    void Clear();

    AsciiGridHeader header_;
    std::vector<float> values_;
    std::unique_ptr<platform::ScratchFile> scratch_;
};

}  // namespace vld
