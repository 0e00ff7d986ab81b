#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace vld {

// Readers and writers of the attribute texts of PI files. They run once per event of files with millions of
// events, so they take views and allocate nothing.

// Midnight of a date "yyyy-mm-dd": year, month and day are cut from characters 1-4, 6-7 and 9-10.
// Empty when those are not digits or do not name a calendar day.
std::optional<Timestamp> ReadPiDate(std::string_view text);

// Seconds since midnight of a time "hh:mm:ss" (characters 1-2, 4-5, 7-8); empty when not a time of day.
std::optional<Timestamp> ReadPiTime(std::string_view text);

// The leading number of the text as a single: the longest leading part (after blanks) that reads as
// a number with a point as decimal separator, 0 when there is none. Empty when the number lies
// beyond single precision.
std::optional<float> ReadLeadingSingle(std::string_view text);

// An event value or missing value: "NaN" and "INF" with or without sign and in any letter case (as
// other programs write their non-finite numbers) are NaN and infinity, a blank text is NaN (no value),
// anything else is read by ReadLeadingSingle.
std::optional<float> ReadPiValue(std::string_view text);

// The leading whole number of the text (sign and digits); 0 when there is none or it is out of range.
int ReadLeadingInteger(std::string_view text);

// The date and time attributes of a timestamp: "yyyy-mm-dd" and "hh:mm:ss".
std::string PiDateText(Timestamp t);
std::string PiTimeText(Timestamp t);
// Both as attribute text: date="yyyy-mm-dd" time="hh:mm:ss".
std::string FormatPIDateTime(Timestamp t);

}  // namespace vld
