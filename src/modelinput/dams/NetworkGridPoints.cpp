#include "modelinput/dams/NetworkGridPoints.h"

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "base/TextLines.h"

namespace vld {

NetworkGridPoints::NetworkGridPoints(const std::vector<std::string>& gridBodies) {
    for (const std::string& body : gridBodies) {
        Reach reach{EntityParser::GetAttributeValue(body, "id"), {}};
        const std::string table = EntityParser::GetTableText(body);
        TextLines lines(table);
        std::string_view line;
        while (lines.Next(line)) {
            if (entity::TrimBlanks(line).empty()) {
                continue;
            }
            const std::vector<std::string> tokens = EntityParser::SplitTableRow(line, 7);
            const Place place{reaches_.size(), reach.rows.size()};
            points_.emplace(ToLowerAscii(tokens[4]), place);
            segments_.emplace(ToLowerAscii(tokens[5]), place);
            reach.rows.push_back({ParseDouble(tokens[1], "."), tokens[4], ParseDouble(tokens[6], "."),
                                  ParseDouble(tokens[7], ".")});
        }
        reaches_.push_back(std::move(reach));
    }
    // A row without a segment or point id names none.
    segments_.erase("");
    points_.erase("");
}

std::optional<NetworkGridPoints::Segment> NetworkGridPoints::FindSegment(std::string_view segmentId) const {
    const auto found = segments_.find(ToLowerAscii(segmentId));
    if (found == segments_.end()) {
        return std::nullopt;
    }
    const Reach& reach = reaches_[found->second.reach];
    const std::size_t row = found->second.row;
    Segment segment{reach.id, reach.rows[row].pointId, reach.rows[row].distance, {}, 0};
    if (row + 1 < reach.rows.size()) {
        segment.downstreamPoint = reach.rows[row + 1].pointId;
        segment.downstreamDistance = reach.rows[row + 1].distance;
    }
    return segment;
}

std::optional<NetworkGridPoints::Point> NetworkGridPoints::FindPoint(std::string_view pointId) const {
    const auto found = points_.find(ToLowerAscii(pointId));
    if (found == points_.end()) {
        return std::nullopt;
    }
    const Reach& reach = reaches_[found->second.reach];
    const Row& row = reach.rows[found->second.row];
    return Point{reach.id, row.distance, row.x, row.y};
}

}  // namespace vld
