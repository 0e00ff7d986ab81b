/*
 * Computes the geometry for placing a dambreak's new node. One function turns a reach direction
 * into a point square to the reach at a given distance; the other reads the reach's direction at a
 * distance along it from its table rows. Angles are bearings in degrees: x grows with the sine and
 * y with the cosine, so 0 points along +y and 90 along +x.
 */
#include "modelinput/dams/DambreakGeometry.h"

#include <cmath>
#include <vector>

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "base/TextLines.h"

namespace vld {

namespace {

// The model's own value of pi, kept so that new nodes land where the suite's tools put them.
constexpr double kPi = 3.1415;
// Used when the given distance is 0, negative or NaN.
constexpr double kDefaultDistance = 100;
// Stands for the open end of the last row's stretch.
constexpr double kReachEnd = 999999999999999.0;

struct DirectionRow {
    double distance;
    double direction;
};

// Empty when any row lacks a leading number for its distance or its direction; a line with an
// empty distance field is skipped instead.
std::optional<std::vector<DirectionRow>> DirectionRows(std::string_view tableRows) {
    std::vector<DirectionRow> rows;
    TextLines lines(tableRows);
    std::string_view line;
    while (lines.Next(line)) {
        const std::vector<std::string> tokens = EntityParser::SplitTableRow(line, 2);
        if (tokens[1].empty()) {
            continue;
        }
        const std::optional<double> distance = LeadingNumberIfAny(tokens[1]);
        const std::optional<double> direction = LeadingNumberIfAny(tokens[2]);
        if (!distance || !direction) {
            return std::nullopt;
        }
        rows.push_back({*distance, *direction});
    }
    return rows;
}

}  // namespace

bool CalcNewXY(double x, double y, double direction, double distance, int side, DambreakPlace& place,
               std::string& message) {
    if (!(distance > 0)) {
        distance = kDefaultDistance;
    }
    if (side == 0) {
        message = "Wanted side of dambreak (left or right) not defined";
        return false;
    }
    // Example: direction 300 with side 1 gives 390, which is rounded and wrapped to 30; direction
    // 10 with side -1 gives -80, which becomes 280. Angles above 360 lose their fraction, while
    // exactly 360 stays as it is.
    double angle = direction + side * 90.0;
    if (angle < 0) {
        angle += 360;
    }
    if (angle > 360) {
        angle = static_cast<double>(static_cast<long long>(std::nearbyint(angle)) % 360);
    }
    place.angle = angle;
    place.x = x + distance * std::sin(angle / 180 * kPi);
    place.y = y + distance * std::cos(angle / 180 * kPi);
    // Taken from the computed offsets, so it matches distance up to floating-point rounding.
    place.length = std::hypot(place.x - x, place.y - y);
    return true;
}

std::optional<double> ReachDirectionAt(std::string_view tableRows, double distance) {
    const std::optional<std::vector<DirectionRow>> rows = DirectionRows(tableRows);
    if (!rows) {
        return std::nullopt;
    }
    double start = 0;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const DirectionRow& row = (*rows)[i];
        // Each row's distance is the middle of its stretch. Rows 50, 150 and 300 give [0,100],
        // [100,200] and [200, kReachEnd], so 120 gives the second row's direction. A distance on a
        // border goes to the earlier row, and an empty table gives none.
        const double end = i + 1 == rows->size() ? kReachEnd : start + 2 * (row.distance - start);
        if (distance >= start && distance <= end) {
            return row.direction;
        }
        start = end;
    }
    return std::nullopt;
}

}  // namespace vld
