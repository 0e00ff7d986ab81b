/*
 * Reads a rainfall event file into a RainfallEvent holding the start, the step and the mean depth
 * per step over the stations, and answers the intensity at a given time. EventTokens drops comment
 * lines and hands out the rest as tokens. Read takes the header fields in a fixed order and then
 * one value per station per step. TakeOffEvaporation changes the depths in place, so IntensityAt
 * reflects it afterwards.
 */
#include "demosim/RainfallEvent.h"

#include <algorithm>

#include "base/EntityParser.h"
#include "base/NumberText.h"
#include "base/TextLines.h"
#include "demosim/TimeTable.h"
#include "platform/FileSystem.h"

namespace vld::demosim {

namespace {

// Bounds on the station count and step count a file may declare.
constexpr long kMostStations = 100000;
constexpr long kMostSteps = 10000000;
// Whole clamps to this before casting, so the cast to long stays in range.
constexpr double kLargestWhole = 1e9;  // keeps every count and duration far from overflow

// The tokens of the file after its comment lines, taken one by one.
class EventTokens {
  public:
    explicit EventTokens(const std::string& content) {
        TextLines lines(content);
        for (std::string_view line; lines.Next(line);) {
            const std::size_t first = line.find_first_not_of(" \t");
            // Lines that are blank or whose first non-blank character is "*" are dropped.
            if (first != std::string_view::npos && line[first] != '*') {
                text_.append(line).append("\n");
            }
        }
    }
    bool AtEnd() const { return text_.find_first_not_of(" \t\n") == std::string::npos; }
    std::string Next() { return EntityParser::NextToken(text_); }
    double Number() { return LeadingNumber(Next()); }
    long Whole() { return static_cast<long>(std::clamp(Number(), -kLargestWhole, kLargestWhole)); }

  private:
    std::string text_;
};

}  // namespace

std::optional<RainfallEvent> RainfallEvent::Read(const std::string& file) {
    const std::optional<std::string> content = platform::ReadWholeFile(file);
    if (!content) {
        return std::nullopt;
    }
    EventTokens tokens(*content);
    // The leading "1" of the header is skipped without being checked.
    tokens.Next();
    const long stations = tokens.Whole();
    RainfallEvent event;
    for (long i = 0; i < stations && i < kMostStations; ++i) {
        event.stations_.push_back(tokens.Next());
    }
    // The number of events is skipped, so only the first event is read.
    tokens.Next();
    event.step_ = static_cast<int>(tokens.Whole());
    DateTimeParts start;
    for (int* part : {&start.year, &start.month, &start.day, &start.hour, &start.minute, &start.second}) {
        *part = static_cast<int>(tokens.Whole());
    }
    long duration = 0;
    // The duration in seconds from days, hours, minutes and seconds: "0 2 30 0" gives 9000.
    for (const long unit : {86400L, 3600L, 60L, 1L}) {
        duration += tokens.Whole() * unit;
    }
    const std::optional<Timestamp> startTime = ValidTimestamp(start);
    // The names loop above already stopped at kMostStations, so an oversized count is rejected
    // only after that many names are taken.
    if (!startTime || stations < 1 || stations > kMostStations || event.step_ < 1 ||
        duration / event.step_ > kMostSteps) {
        return std::nullopt;
    }
    event.start_ = *startTime;
    // Integer division drops a trailing partial step: 9000 s at a 3600 s step gives 2 steps.
    // Reading also stops early when the tokens run out.
    for (long step = 0; step < duration / event.step_ && !tokens.AtEnd(); ++step) {
        double sum = 0.0;
        for (long station = 0; station < stations; ++station) {
            sum += tokens.Number();
        }
        event.depths_.push_back(sum / static_cast<double>(stations));
    }
    if (event.depths_.empty()) {
        return std::nullopt;
    }
    return event;
}

// Steps cover (start, end]. Subtracting 1 keeps a time that falls exactly on a step's end in that
// step: with start 0 and step 3600, t=3600 is step 0 and t=3601 is step 1. Millimetres become
// metres and are then divided by the step.
double RainfallEvent::IntensityAt(Timestamp t) const {
    if (t <= start_ || t > End()) {
        return 0.0;
    }
    const std::size_t step = static_cast<std::size_t>((t - start_ - 1) / step_);
    return depths_[step] / 1000.0 / step_;
}

void RainfallEvent::TakeOffEvaporation(const std::function<double(Timestamp)>& millimetresPerDay) {
    for (std::size_t step = 0; step < depths_.size(); ++step) {
        const Timestamp stepStart = start_ + static_cast<Timestamp>(step) * step_;
        // The evaporation at the step's start is scaled from a day to the step: 3 mm/day over 3600
        // s takes off 0.125 mm.
        depths_[step] -= millimetresPerDay(stepStart) * step_ / 86400.0;
    }
}

}  // namespace vld::demosim
