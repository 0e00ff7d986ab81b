/*
 * Indexes the GRID bodies once and answers segment and point queries from that index. The
 * constructor keeps the bodies, records each reach's table text and the number of its first row
 * among all rows, and fills two id columns with views into the row lines. A query finds a row
 * number in a column, maps it back to its reach by binary search over firstRow, recovers the whole
 * line from the id's view, and only then parses that line's numbers.
 */
#include "modelinput/dams/NetworkGridPoints.h"

#include <algorithm>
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

// A line of a table is a row when it holds a token.
bool IsRow(std::string_view line) {
    return !RowTokens<1>(line)[kDistance].empty();
}

double Number(std::string_view text) {
    return ParseDouble(std::string(text), ".");
}

// An empty id is no id: a view without data, which the table passes over.
std::string_view IdOrNone(std::string_view id) {
    return id.empty() ? std::string_view{} : id;
}

// The line of text that holds the character at, without its line end.
std::string_view LineAround(std::string_view text, std::size_t at) {
    // For text "a\nbc\r\nd" and at 3, rfind gives 1, so begin is 2; find gives 5, so the line is
    // "bc\r", and dropping the '\r' leaves "bc". With no later line feed, npos makes substr run to
    // the end.
    const std::size_t lineFeed = text.rfind('\n', at);
    const std::size_t begin = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    std::string_view line = text.substr(begin, text.find('\n', at) - begin);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

NetworkGridPoints::NetworkGridPoints(std::vector<std::string> gridBodies) : bodies_(std::move(gridBodies)) {
    reaches_.reserve(bodies_.size());
    std::size_t lineCount = 0;
    // The views are taken from bodies_ after the move, so they stay valid while bodies_ is left
    // unchanged.
    for (const std::string& body : bodies_) {
        const entity::TablePart table = entity::FindTablePart(body);
        const std::string_view rows =
            table.Complete() ? std::string_view(body).substr(table.rowsBegin, table.rowsEnd - table.rowsBegin)
                             : std::string_view{};
        reaches_.push_back({EntityParser::GetAttributeValue(body, "id"), rows, 0});
        lineCount += CountLineFeeds(rows) + 1;
    }
    // Sized once for every line, so that the columns of a large network take no fresh memory pages for
    // copies made while they grow.
    points_.ids.reserve(lineCount);
    segments_.ids.reserve(lineCount);
    for (Reach& reach : reaches_) {
        // Rows are numbered across all reaches; a reach without rows gets the same firstRow as the
        // next one.
        reach.firstRow = points_.ids.size();
        TextLines lines(reach.rows);
        for (std::string_view line; lines.Next(line);) {
            const auto tokens = RowTokens<kSegmentId + 1>(line);
            // A line without a first token adds no row. Each row adds one entry to both columns,
            // so one row number indexes points, segments and firstRow alike.
            if (!tokens[kDistance].empty()) {
                points_.ids.push_back(IdOrNone(tokens[kPointId]));
                segments_.ids.push_back(IdOrNone(tokens[kSegmentId]));
            }
        }
    }
}

std::size_t NetworkGridPoints::Column::Find(std::string_view id) const {
    if (!table) {
        // The table is built on the first Find. ids is moved in, so afterwards the table's Id
        // gives back the row's view.
        table.emplace();
        table->Build(std::move(ids), FirstIdTable::LetterCase::Ignored);
    }
    return table->Find(id);
}

NetworkGridPoints::Row NetworkGridPoints::RowAt(std::size_t row, std::string_view id) const {
    // upper_bound finds the first reach that starts after row; the one before it is the last reach
    // starting at or before row, past any empty reaches that share its firstRow. The first reach
    // starts at 0, so after is never begin for a found row.
    const auto after = std::upper_bound(reaches_.begin(), reaches_.end(), row,
                                        [](std::size_t r, const Reach& reach) { return r < reach.firstRow; });
    const Reach& reach = *(after - 1);
    return {&reach, LineAround(reach.rows, static_cast<std::size_t>(id.data() - reach.rows.data()))};
}

std::optional<NetworkGridPoints::Segment> NetworkGridPoints::FindSegment(std::string_view segmentId) const {
    const std::size_t found = segments_.Find(segmentId);
    if (found == FirstIdTable::npos) {
        return std::nullopt;
    }
    // The table's view is passed, not segmentId, because only that view points into the body,
    // where its offset places the line.
    const Row row = RowAt(found, segments_.table->Id(found));
    const auto tokens = RowTokens<kPointId + 1>(row.line);
    Segment segment{row.reach->id, std::string(tokens[kPointId]), Number(tokens[kDistance]), {}, 0};
    const std::string_view rows = row.reach->rows;
    const std::size_t lineEnd = static_cast<std::size_t>(row.line.data() - rows.data()) + row.line.size();
    const std::size_t lineFeed = rows.find('\n', lineEnd);
    TextLines rest(lineFeed == std::string_view::npos ? std::string_view{} : rows.substr(lineFeed + 1));
    for (std::string_view line; rest.Next(line);) {
        // Lines without a token are skipped; the first row after this one is the next grid point.
        if (IsRow(line)) {
            const auto next = RowTokens<kPointId + 1>(line);
            segment.downstreamPoint = next[kPointId];
            segment.downstreamDistance = Number(next[kDistance]);
            break;
        }
    }
    return segment;
}

std::optional<NetworkGridPoints::Point> NetworkGridPoints::FindPoint(std::string_view pointId) const {
    const std::size_t found = points_.Find(pointId);
    if (found == FirstIdTable::npos) {
        return std::nullopt;
    }
    const Row row = RowAt(found, points_.table->Id(found));
    const auto tokens = RowTokens<kY + 1>(row.line);
    return Point{row.reach->id, Number(tokens[kDistance]), Number(tokens[kX]), Number(tokens[kY])};
}

}  // namespace vld
