#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace vld::demosim {

// The first event of a rainfall event file. Lines starting with "*" are comments; the other tokens are,
// in order: 1; the number of stations; their quoted names; the number of events and the step in seconds;
// the event's start (year month day hour minute second) and duration (days hours minutes seconds); then
// per step one value per station, in millimetres over the step.
class RainfallEvent {
  public:
    // None when the file is missing or holds no event with at least one step.
    static std::optional<RainfallEvent> Read(const std::string& file);

    Timestamp Start() const { return start_; }
    Timestamp End() const {
        return start_ + static_cast<Timestamp>(step_) * static_cast<Timestamp>(depths_.size());
    }
    // Metres per second, the mean over the stations of the step holding t; 0 outside the event.
    double IntensityAt(Timestamp t) const;

    const std::vector<std::string>& Stations() const { return stations_; }
    int Step() const { return step_; }
    // Millimetres per step, the mean over the stations, step by step.
    const std::vector<double>& Depths() const { return depths_; }
    // Takes evaporation (millimetres per day at a time) off every step's rain; what is left may be
    // negative, water leaving the catchment.
    void TakeOffEvaporation(const std::function<double(Timestamp)>& millimetresPerDay);

  private:
    Timestamp start_ = 0;
    int step_ = 1;
    std::vector<double> depths_;  // millimetres per step, mean over the stations
    std::vector<std::string> stations_;
};

}  // namespace vld::demosim
