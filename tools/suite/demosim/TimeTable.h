#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/DateTime.h"

namespace vld::demosim {

// A model input over time: a constant, or the rows of an entity's table ('yyyy/mm/dd;hh:nn:ss' value <),
// linear between rows and held at the first and last value outside them.
class TimeTable {
  public:
    static TimeTable Constant(double value);
    // The rows of a table text; rows whose timestamp cannot be read are skipped. Rows are taken in
    // time order whatever their order in the file.
    static TimeTable FromRows(std::string_view tableText);
    // Values at times, in any order.
    static TimeTable FromPoints(std::vector<std::pair<Timestamp, double>> points);

    // 0 for a table without rows.
    double ValueAt(Timestamp t) const;
    std::size_t RowCount() const { return rows_.size(); }

  private:
    std::vector<std::pair<Timestamp, double>> rows_;
};

// The timestamp of the parts; none when they are no valid date and time (years 1 to 9999).
std::optional<Timestamp> ValidTimestamp(const DateTimeParts& parts);

// The timestamp text of model tables, "yyyy/mm/dd;hh:nn:ss" (any single separators); none when it
// does not hold a valid date and time.
std::optional<Timestamp> ParseTableTimestamp(std::string_view text);

}  // namespace vld::demosim
