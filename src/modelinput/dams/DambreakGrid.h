#pragma once

#include <optional>
#include <string>

namespace vld {

struct Reporter;
class ModelFileCache;
class JobNetwork;

// The 2D grid of network.d12 that holds a dike node, with its cell size; no grid id when none does.
struct NodeGrid {
    std::string gridId;
    double cellSize = 0;
};

// The scratch copy of one grid description, in which a node's PT12 entity is looked for.
inline constexpr const char* kGridScratchFile = "tmpgrid.$$$";

// The first DOMN of d12File (held in files) whose PT12 entities include node; each DOMN body is put into
// kGridScratchFile to be searched. A missing network.d12 holds no grid.
NodeGrid FindNodeGrid(Reporter& messages, ModelFileCache& files, const std::string& d12File,
                      const std::string& node);

// Whether the point lies on an active cell (not the no-data value) of the node's grid, loaded through the
// job's network; a point outside the grid is on none. Empty with message when the grid cannot be read.
std::optional<bool> OnActiveCell(Reporter& messages, JobNetwork& network, const std::string& node,
                                 const NodeGrid& grid, double x, double y, std::string& message);

}  // namespace vld
