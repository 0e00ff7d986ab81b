/*
 * Builds model inputs over time from table text or from point lists, keeps their rows in ascending
 * time order, and answers values by linear interpolation held at both ends. FromRows reads each
 * row's timestamp through ParseTableTimestamp, which gathers six numbers and checks them with
 * ValidTimestamp, then hands the rows to FromPoints for sorting. ValueAt's binary search depends
 * on that sorted order.
 */
#include "demosim/TimeTable.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "base/TextLines.h"

namespace vld::demosim {

TimeTable TimeTable::Constant(double value) {
    TimeTable table;
    // A single row makes ValueAt return this value at every time, because every t falls before, on
    // or after it.
    table.rows_.emplace_back(0, value);
    return table;
}

TimeTable TimeTable::FromRows(std::string_view tableText) {
    std::vector<std::pair<Timestamp, double>> points;
    TextLines lines(tableText);
    for (std::string_view line; lines.Next(line);) {
        const std::vector<std::string> tokens = EntityParser::SplitTableRow(line, 2);
        if (const std::optional<Timestamp> time = ParseTableTimestamp(tokens[1])) {
            points.emplace_back(*time, LeadingNumber(tokens[2]));
        }
    }
    return FromPoints(std::move(points));
}

TimeTable TimeTable::FromPoints(std::vector<std::pair<Timestamp, double>> points) {
    TimeTable table;
    table.rows_ = std::move(points);
    // The stable sort keeps rows with equal timestamps in their given order.
    std::stable_sort(table.rows_.begin(), table.rows_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return table;
}

double TimeTable::ValueAt(Timestamp t) const {
    if (rows_.empty()) {
        return 0.0;
    }
    // The first row strictly later than t, so a t equal to a row's time takes that row as the
    // lower end. Because after's time is greater than t and after-1's is not, t1 - t0 below is
    // never zero, even with duplicate times.
    const auto after = std::upper_bound(rows_.begin(), rows_.end(), t,
                                        [](Timestamp time, const auto& row) { return time < row.first; });
    if (after == rows_.begin()) {
        return rows_.front().second;
    }
    if (after == rows_.end()) {
        return rows_.back().second;
    }
    const auto& [t0, v0] = *(after - 1);
    const auto& [t1, v1] = *after;
    // For example, rows (100, 2) and (200, 6) at t = 150 give 2 + 4 * 50 / 100 = 4.
    return v0 + (v1 - v0) * static_cast<double>(t - t0) / static_cast<double>(t1 - t0);
}

std::optional<Timestamp> ValidTimestamp(const DateTimeParts& parts) {
    const bool valid = parts.year >= 1 && parts.year <= 9999 && parts.month >= 1 && parts.month <= 12 &&
                       parts.day >= 1 && parts.day <= 31 && parts.hour >= 0 && parts.hour <= 23 &&
                       parts.minute >= 0 && parts.minute <= 59 && parts.second >= 0 && parts.second <= 59;
    return valid ? std::optional<Timestamp>(MakeTimestamp(parts)) : std::nullopt;
}

std::optional<Timestamp> ParseTableTimestamp(std::string_view text) {
    std::array<int, 6> numbers{};
    std::size_t count = 0;
    // Each run of digits gives one number of at most four digits, so a longer run splits in two
    // ("12345" gives 1234 and 5). Scanning stops after six numbers and ignores any remaining text.
    for (std::size_t i = 0; i < text.size() && count < numbers.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        int number = 0;
        for (int digits = 0;
             i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 4;
             ++i, ++digits) {
            number = number * 10 + (text[i] - '0');
        }
        numbers[count++] = number;
    }
    if (count < numbers.size()) {
        return std::nullopt;
    }
    return ValidTimestamp({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]});
}

}  // namespace vld::demosim
