#pragma once

#include <string>

namespace vld {

struct Reporter;
struct RainEventData;

// Turns every series of a PI file into a station of one rainfall event: series 1 gives the times,
// the first value of every series is not used, missing values become 0 (the first ten are reported,
// then that there are too many). True when the event file was written; the event is kept in lastWritten.
bool ConvertXML2RainEvent(Reporter& messages, const std::string& xmlFile, const std::string& outputPath,
                          RainEventData& lastWritten);

// Turns a Flox text table ("*" comments; a data line with the station count and maybe the names, the
// names on further lines otherwise; then "yyyy-mm-dd hh:mm:ss" and one value per station per line)
// into one rainfall event, leaving out the first skipTimesteps lines (a negative number is reported
// and set to 0). In its data lines "-", ":", "/", ";", "," and tabs count as blanks; values are read
// with the user's decimal separator. False without a report when the table does not exist; the event
// written is kept in lastWritten.
bool ConvertPRN2RainEvent(Reporter& messages, const std::string& tablePath, const std::string& outputPath,
                          int& skipTimesteps, const std::string& decimalSeparator,
                          RainEventData& lastWritten);

}  // namespace vld
