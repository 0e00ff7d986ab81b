#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace vld {

// One time series of a PI file: its header texts and its values with their times and flags. The three
// value arrays are indexed from 1 and share one room: a new series has room for 1000 entries, and
// raising the count above the room grows it by 1000 (or to the count, when that is more). Flags take
// memory only once one is not zero: most reads never ask for them.
class clsSeries {
  public:
    clsSeries();

    std::string sType;
    std::string sLocationID;
    std::string sParameterID;
    std::string sQualifierID;
    std::string sTimeStepUnit;
    std::int32_t lTimeStepMultiplier = 0;
    // The date members hold midnight of their day; the time members the seconds since midnight.
    Timestamp dtStartDate = 0;
    Timestamp dtStartTime = 0;
    Timestamp dtEndDate = 0;
    Timestamp dtEndTime = 0;
    // NaN, the PI schema's default, when the file gives none or an empty one.
    float sngMissingValue = std::numeric_limits<float>::quiet_NaN();
    std::string sLongName;
    std::string sStationName;
    std::string sUnits;
    std::string sSourceOrganisation;
    std::string sSourceSystem;
    std::string sFileDescription;
    std::string sRegion;

    std::int32_t lValCounter() const { return count_; }
    // Sets the number of values; entries beyond the old count are zero.
    void SetValCounter(std::int32_t count);
    std::int32_t Room() const { return static_cast<std::int32_t>(values_.size()); }

    float& sngValues(std::int32_t i) { return values_[Index(i)]; }
    float sngValues(std::int32_t i) const { return values_[Index(i)]; }
    Timestamp& dtEventDate(std::int32_t i) { return times_[Index(i)]; }
    Timestamp dtEventDate(std::int32_t i) const { return times_[Index(i)]; }
    std::int32_t lFlag(std::int32_t i) const { return flags_.empty() ? 0 : flags_[Index(i)]; }
    void SetFlag(std::int32_t i, std::int32_t flag);

    // The first count values as one block, for bulk reading.
    float* ValueData() { return values_.data(); }

    // Shrinks the room to exactly the count.
    void FinishSeries();
    // The step in seconds: the unit's seconds times the multiplier; 0 for "nonequidistant" and for
    // units of varying length ("month", "year"), which have no step in seconds.
    long TimeStep() const;
    // Whether the series has a regular step of some unit, so that its values need no times of their own.
    bool IsEquidistant() const;
    // Whether the step's unit varies in length ("month", "year").
    bool HasVaryingStep() const;

    Timestamp StartTime() const { return dtStartDate + dtStartTime; }
    Timestamp EndTime() const { return dtEndDate + dtEndTime; }

  private:
    static constexpr std::int32_t kRoomStep = 1000;

    static std::size_t Index(std::int32_t i) { return static_cast<std::size_t>(i - 1); }
    void Resize(std::size_t room);

    std::int32_t count_ = 0;
    std::vector<float> values_;
    std::vector<Timestamp> times_;
    std::vector<std::int32_t> flags_;
};

}  // namespace vld
