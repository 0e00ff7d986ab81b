#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vld {

// Where the new node of a dambreak lies: distance away from the dike node, square to the reach, on the
// side the dike breaks to.
struct DambreakPlace {
    double x = 0;
    double y = 0;
    double length = 0;  // of the new reach, from the dike node to the new node
    double angle = 0;   // the direction of the new reach in degrees, 0 to 360
};

// The place of the new node for a reach direction (degrees) and a side (-1 or 1); a distance not above 0
// is 100. False with message for side 0.
bool CalcNewXY(double x, double y, double direction, double distance, int side, DambreakPlace& place,
               std::string& message);

// The direction of a reach at a distance along it, from the rows "distance direction" of the reach's
// table in network.cp: each row holds from the end of the stretch before it (0 for the first) to as far
// beyond its own distance, the last row to the reach's end. Empty when no row holds the distance.
std::optional<double> ReachDirectionAt(std::string_view tableRows, double distance);

}  // namespace vld
