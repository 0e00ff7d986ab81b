#pragma once

#include <string>

namespace vld {

// The body a 1D boundary takes a time table of its own with. A body that already is the kind's own
// table (the tokens "1 q_ dt 1" or "0 h_ wt 1" after "ty") stays; any other, a constant or a reference
// table, becomes "id '" + id + "' ty 1 q_ dt 1 " (water level: "' ty 0 h_ wt 1 ") + its PDIN block, and
// changeMessage says so.
struct BoundaryTableBody {
    std::string body;
    std::string changeMessage;  // empty when the body stays
};
BoundaryTableBody OwnBoundaryTableBody(const std::string& id, const std::string& body, bool discharge);

}  // namespace vld
