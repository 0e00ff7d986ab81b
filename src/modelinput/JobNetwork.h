#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vld {

// The cell of a point in a 2D grid: its row and column (from 1; outside 1..rows or 1..columns for a
// point outside the grid) and, for a point inside, its value and whether that is the no-data value.
struct GridCell {
    std::int64_t row = 0;
    std::int64_t column = 0;
    std::optional<float> value;
    bool noData = false;
};

// The network of the work directory as the map tool holds it while dam and dambreak writers change it.
class JobNetwork {
  public:
    virtual ~JobNetwork() = default;
    // Saves the changed network (network.ntw); false with message telling why not.
    virtual bool UpdateNetworkNtw(bool rainfallRunoffInUse, std::string& message) = 0;
    // The cell of (x, y) in the 2D grid of that id of the work directory's network.d12, loaded on first
    // use; false with message when the grid cannot be loaded or read. A network without grids has none.
    virtual bool CellAt(const std::string& gridId, double /*x*/, double /*y*/, GridCell& /*cell*/,
                        std::string& message) {
        message = "No 2D grid " + gridId + " in the network";
        return false;
    }
};

}  // namespace vld
