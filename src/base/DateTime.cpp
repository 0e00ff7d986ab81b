#include "base/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/LocalTime.h"

namespace vld {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Day number of 1970-01-01 counted from 1899-12-30.
constexpr std::int64_t kUnixEpochDayNumber = 25569;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar; months outside 1..12 carry into
// the year.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    year += FloorDiv(month - 1, 12);
    month -= 12 * FloorDiv(month - 1, 12);
    year -= month <= 2;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, DateTimeParts& parts) {
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    parts.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    parts.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2));
}

// Writes number, from 0 on, with count digits at out; returns the end of what it wrote.
char* Digits(char* out, int number, int count) {
    for (int i = count - 1; i >= 0; --i, number /= 10) {
        out[i] = static_cast<char>('0' + number % 10);
    }
    return out + count;
}

// Writes number, 0 to 99, as two digits at out; returns the end of what it wrote.
char* TwoDigits(char* out, int number) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    out[0] = kPairs[2 * number];
    out[1] = kPairs[2 * number + 1];
    return out + 2;
}

// More than the longest date with its separator (an int year of 11 characters, "/mm/dd" and the
// separator).
constexpr int kFixedDateCopy = 24;

std::string Format(Timestamp t, const char* format, char separator) {
    const DateTimeParts p = SplitTimestamp(t);
    char text[64];
    std::snprintf(text, sizeof text, format, p.year, p.month, p.day, separator, p.hour, p.minute, p.second);
    return text;
}

}  // namespace

Timestamp MakeTimestamp(const DateTimeParts& parts) {
    return DaysFromCivil(parts.year, parts.month, parts.day) * kSecondsPerDay + parts.hour * 3600LL +
           parts.minute * 60LL + parts.second;
}

DateTimeParts SplitTimestamp(Timestamp t) {
    const std::int64_t days = FloorDiv(t, kSecondsPerDay);
    const std::int64_t secondOfDay = t - days * kSecondsPerDay;
    DateTimeParts parts;
    CivilFromDays(days, parts);
    parts.hour = static_cast<int>(secondOfDay / 3600);
    parts.minute = static_cast<int>(secondOfDay / 60 % 60);
    parts.second = static_cast<int>(secondOfDay % 60);
    return parts;
}

Timestamp LocalNow() {
    return LocalTimestamp(platform::UnixNow());
}

Timestamp LocalTimestamp(std::int64_t unixSeconds) {
    const platform::LocalClockTime local = platform::LocalTimeOf(unixSeconds);
    return MakeTimestamp({local.year, local.month, local.day, local.hour, local.minute, local.second});
}

// Before 1899-12-30 the day count is negative while the time of day still counts forward, so
// -1.25 is 1899-12-29 06:00.
double ToDayNumber(Timestamp t) {
    const std::int64_t days = FloorDiv(t, kSecondsPerDay);
    const double fraction = static_cast<double>(t - days * kSecondsPerDay) / kSecondsPerDay;
    const std::int64_t dayNumber = days + kUnixEpochDayNumber;
    return dayNumber >= 0 ? dayNumber + fraction : dayNumber - fraction;
}

Timestamp FromDayNumber(double dayNumber) {
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1e9) {
        return 0;
    }
    const double days = std::trunc(dayNumber);
    const auto seconds = static_cast<Timestamp>(std::llround(std::fabs(dayNumber - days) * kSecondsPerDay));
    return (static_cast<Timestamp>(days) - kUnixEpochDayNumber) * kSecondsPerDay + seconds;
}

char* FormatDateTimeTo(char* out, Timestamp t, char separator) {
    const DateTimeParts p = SplitTimestamp(t);
    if (p.year < 0 || p.year > 9999) {
        return out + std::snprintf(out, kDateTimeTextRoom, "%04d/%02d/%02d%c%02d:%02d:%02d", p.year, p.month,
                                   p.day, separator, p.hour, p.minute, p.second);
    }
    out = Digits(out, p.year, 4);
    *out++ = '/';
    out = Digits(out, p.month, 2);
    *out++ = '/';
    out = Digits(out, p.day, 2);
    *out++ = separator;
    out = Digits(out, p.hour, 2);
    *out++ = ':';
    out = Digits(out, p.minute, 2);
    *out++ = ':';
    return Digits(out, p.second, 2);
}

char* DateTimeWriter::Write(char* out, Timestamp t) {
    const std::int64_t day = FloorDiv(t, kSecondsPerDay);
    if (!started_ || day != day_) {
        started_ = true;
        day_ = day;
        // The text of the day's first second, less its time of day "hh:nn:ss".
        dateLength_ = static_cast<int>(FormatDateTimeTo(date_, day * kSecondsPerDay, separator_) - date_) - 8;
    }
    // out has room for a whole text: a copy of fixed length is cheaper than one of the date's.
    static_assert(kDateTimeTextRoom >= kFixedDateCopy);
    std::copy_n(date_, kFixedDateCopy, out);
    out += dateLength_;
    const int second = static_cast<int>(t - day * kSecondsPerDay);
    out = TwoDigits(out, second / 3600);
    *out++ = ':';
    out = TwoDigits(out, second / 60 % 60);
    *out++ = ':';
    return TwoDigits(out, second % 60);
}

std::string FormatDateTimeText(Timestamp t, char separator) {
    char text[kDateTimeTextRoom];
    return std::string(text, FormatDateTimeTo(text, t, separator));
}

std::string DefaultDateTimeText(Timestamp t) {
    return Format(t, "%04d-%02d-%02d%c%02d:%02d:%02d", ' ');
}

}  // namespace vld
