#include "modelinput/dams/NetworkGridPoints.h"

#include <array>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/NumberText.h"
#include "base/TextCase.h"
#include "base/TextLines.h"

namespace vld {

namespace {

// The first seven tokens of a table row, quoted ones without their quotes; missing ones empty.
std::array<std::string_view, 7> RowTokens(std::string_view row) {
    std::array<std::string_view, 7> tokens{};
    std::size_t pos = 0;
    entity::Token token;
    for (std::string_view& text : tokens) {
        if (!entity::TakeToken(row, pos, token)) {
            break;
        }
        text = token.text;
    }
    return tokens;
}

double Number(std::string_view text) {
    return ParseDouble(std::string(text), ".");
}

}  // namespace

NetworkGridPoints::NetworkGridPoints(const std::vector<std::string>& gridBodies) {
    for (const std::string& body : gridBodies) {
        Reach reach{EntityParser::GetAttributeValue(body, "id"), {}};
        const entity::TablePart table = entity::FindTablePart(body);
        if (table.Complete()) {
            TextLines lines(std::string_view(body).substr(table.rowsBegin, table.rowsEnd - table.rowsBegin));
            for (std::string_view line; lines.Next(line);) {
                const std::array<std::string_view, 7> tokens = RowTokens(line);
                if (!tokens[0].empty()) {
                    reach.rows.push_back({Number(tokens[0]), std::string(tokens[3]), std::string(tokens[4]),
                                          Number(tokens[5]), Number(tokens[6])});
                }
            }
        }
        reaches_.push_back(std::move(reach));
    }
}

const std::unordered_map<std::string, NetworkGridPoints::Place>& NetworkGridPoints::Index(
    std::optional<std::unordered_map<std::string, Place>>& index, std::string Row::*id) const {
    if (!index) {
        index.emplace();
        for (std::size_t r = 0; r < reaches_.size(); ++r) {
            const std::vector<Row>& rows = reaches_[r].rows;
            for (std::size_t row = 0; row < rows.size(); ++row) {
                if (!(rows[row].*id).empty()) {
                    index->emplace(ToLowerAscii(rows[row].*id), Place{r, row});
                }
            }
        }
    }
    return *index;
}

std::optional<NetworkGridPoints::Segment> NetworkGridPoints::FindSegment(std::string_view segmentId) const {
    const auto& segments = Index(segments_, &Row::segmentId);
    const auto found = segments.find(ToLowerAscii(segmentId));
    if (found == segments.end()) {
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
    const auto& points = Index(points_, &Row::pointId);
    const auto found = points.find(ToLowerAscii(pointId));
    if (found == points.end()) {
        return std::nullopt;
    }
    const Reach& reach = reaches_[found->second.reach];
    const Row& row = reach.rows[found->second.row];
    return Point{reach.id, row.distance, row.x, row.y};
}

}  // namespace vld
