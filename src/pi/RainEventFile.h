#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"

namespace vld {

struct Reporter;

// One rainfall event: its header line (start and duration), the time of every step and, per step,
// the value of every station.
struct RainEvent {
    std::string Header;
    std::vector<Timestamp> StepTimes;
    std::vector<std::vector<float>> StepValues;
};

// What a conversion hands to WriteRainEventFile: the stations and the events (one, here).
struct RainEventData {
    long StepSeconds = 0;
    std::vector<std::string> Stations;
    std::vector<RainEvent> Events;
};

// The header line of an event: year, month, day, hour, minute and second of the start, then the
// duration step x steps in whole days, hours, minutes and seconds, each number with one blank before
// it (a minus sign instead for a negative one).
std::string FormatRainEventHeader(Timestamp start, long stepSeconds, long steps);

// Writes the rainfall event file (CR LF lines), replacing path, and keeps the data in lastWritten: a run
// takes its simulated period from the last event written. False after the report "Error writing meteo
// file ..." when it cannot be written.
bool WriteRainEventFile(Reporter& messages, const std::string& path, const RainEventData& data,
                        RainEventData& lastWritten);

}  // namespace vld
