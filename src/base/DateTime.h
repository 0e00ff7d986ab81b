#pragma once

#include <cstdint>
#include <string>

namespace vld {

// Seconds since 1970-01-01 00:00:00 of naive local time, as written in the files (no time zone).
using Timestamp = std::int64_t;

struct DateTimeParts {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

Timestamp MakeTimestamp(const DateTimeParts& parts);
DateTimeParts SplitTimestamp(Timestamp t);
Timestamp LocalNow();
// The local wall-clock time of a moment given in seconds since 1970-01-01 UTC.
Timestamp LocalTimestamp(std::int64_t unixSeconds);

// Day numbers (days since 1899-12-30, fraction = time of day) for interfaces that need them.
double ToDayNumber(Timestamp t);
Timestamp FromDayNumber(double dayNumber);

// "yyyy/mm/dd" + separator + "hh:nn:ss", whatever the locale: the timestamp text of model tables.
std::string FormatDateTimeText(Timestamp t, char separator);
// The room FormatDateTimeText's text needs at most.
constexpr int kDateTimeTextRoom = 64;
// Writes FormatDateTimeText's text at out, which has room for kDateTimeTextRoom characters, for writers
// of many rows; returns the end of what it wrote.
char* FormatDateTimeTo(char* out, Timestamp t, char separator);
// FormatDateTimeTo for the many times of a series in turn: the date is worked out only when the day
// changes, since the rows of a series mostly share theirs.
class DateTimeWriter {
  public:
    explicit DateTimeWriter(char separator) : separator_(separator) {}
    char* Write(char* out, Timestamp t);

  private:
    char separator_;
    bool started_ = false;
    std::int64_t day_ = 0;
    int dateLength_ = 0;  // of the date and separator in date_
    char date_[kDateTimeTextRoom] = {};
};
// The default date-time text and general date format: "yyyy-mm-dd hh:nn:ss".
std::string DefaultDateTimeText(Timestamp t);

}  // namespace vld
