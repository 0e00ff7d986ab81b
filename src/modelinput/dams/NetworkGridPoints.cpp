#include "modelinput/dams/NetworkGridPoints.h"

#include <array>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/NumberText.h"
#include "base/TextLines.h"

namespace vld {

namespace {

constexpr std::size_t kDistance = 0;
constexpr std::size_t kPointId = 3;
constexpr std::size_t kSegmentId = 4;
constexpr std::size_t kX = 5;
constexpr std::size_t kY = 6;

// The first count tokens of a table row, quoted ones without their quotes; missing ones empty.
template <std::size_t count>
std::array<std::string_view, count> RowTokens(std::string_view row) {
    std::array<std::string_view, count> tokens{};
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

// An empty id is no id: a view without data, which the table passes over.
std::string_view IdOrNone(std::string_view id) {
    return id.empty() ? std::string_view{} : id;
}

}  // namespace

NetworkGridPoints::NetworkGridPoints(std::vector<std::string> gridBodies) : bodies_(std::move(gridBodies)) {
    reachIds_.reserve(bodies_.size());
    for (const std::string& body : bodies_) {
        const std::size_t reach = reachIds_.size();
        reachIds_.push_back(EntityParser::GetAttributeValue(body, "id"));
        const entity::TablePart table = entity::FindTablePart(body);
        if (!table.Complete()) {
            continue;
        }
        TextLines lines(std::string_view(body).substr(table.rowsBegin, table.rowsEnd - table.rowsBegin));
        for (std::string_view line; lines.Next(line);) {
            const auto tokens = RowTokens<kSegmentId + 1>(line);
            if (!tokens[kDistance].empty()) {
                rows_.push_back({line, reach});
                points_.ids.push_back(IdOrNone(tokens[kPointId]));
                segments_.ids.push_back(IdOrNone(tokens[kSegmentId]));
            }
        }
    }
}

std::size_t NetworkGridPoints::Column::Find(std::string_view id) const {
    if (!table) {
        table.emplace();
        table->Build(std::move(ids), FirstIdTable::LetterCase::Ignored);
    }
    return table->Find(id);
}

std::optional<NetworkGridPoints::Segment> NetworkGridPoints::FindSegment(std::string_view segmentId) const {
    const std::size_t found = segments_.Find(segmentId);
    if (found == FirstIdTable::npos) {
        return std::nullopt;
    }
    const Row& row = rows_[found];
    const auto tokens = RowTokens<kPointId + 1>(row.text);
    Segment segment{reachIds_[row.reach], std::string(tokens[kPointId]), Number(tokens[kDistance]), {}, 0};
    if (found + 1 < rows_.size() && rows_[found + 1].reach == row.reach) {
        const auto next = RowTokens<kPointId + 1>(rows_[found + 1].text);
        segment.downstreamPoint = next[kPointId];
        segment.downstreamDistance = Number(next[kDistance]);
    }
    return segment;
}

std::optional<NetworkGridPoints::Point> NetworkGridPoints::FindPoint(std::string_view pointId) const {
    const std::size_t found = points_.Find(pointId);
    if (found == FirstIdTable::npos) {
        return std::nullopt;
    }
    const Row& row = rows_[found];
    const auto tokens = RowTokens<kY + 1>(row.text);
    return Point{reachIds_[row.reach], Number(tokens[kDistance]), Number(tokens[kX]), Number(tokens[kY])};
}

}  // namespace vld
