#include "pi/PiAttributeText.h"

#include <charconv>
#include <limits>

namespace vld {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of count digits at text[at...]; -1 when one of them is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i])) {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

const char* SkipDigits(const char* p, const char* end) {
    while (p < end && IsDigit(*p)) {
        ++p;
    }
    return p;
}

// The numeric prefix of [p, end): digits, optional point and digits, optional exponent. Returns p
// itself when there is no digit before the exponent.
const char* NumberEnd(const char* p, const char* end) {
    const char* mantissa = SkipDigits(p, end);
    bool digits = mantissa > p;
    if (mantissa < end && *mantissa == '.') {
        const char* fraction = SkipDigits(mantissa + 1, end);
        digits = digits || fraction > mantissa + 1;
        mantissa = fraction;
    }
    if (!digits) {
        return p;
    }
    if (mantissa < end && (*mantissa == 'e' || *mantissa == 'E')) {
        const char* exponent = mantissa + 1;
        if (exponent < end && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        const char* exponentEnd = SkipDigits(exponent, end);
        if (exponentEnd > exponent) {
            return exponentEnd;
        }
    }
    return mantissa;
}

// For a number too large or too small even for a double: whether it is too large.
bool ExponentIsPositive(const char* begin, const char* end) {
    for (const char* p = begin; p < end; ++p) {
        if (*p == 'e' || *p == 'E') {
            return p + 1 < end && p[1] != '-';
        }
    }
    return true;
}

}  // namespace

std::optional<Timestamp> ReadPiDate(std::string_view text) {
    if (text.size() < 10) {
        return std::nullopt;
    }
    int year = Digits(text, 0, 4);
    int month = Digits(text, 5, 2);
    int day = Digits(text, 8, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    return MakeTimestamp(parts);
}

std::optional<Timestamp> ReadPiTime(std::string_view text) {
    if (text.size() < 8) {
        return std::nullopt;
    }
    int hour = Digits(text, 0, 2);
    int minute = Digits(text, 3, 2);
    int second = Digits(text, 6, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    return Timestamp{hour * 3600 + minute * 60 + second};
}

std::optional<float> ReadLeadingSingle(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) {
        ++p;
    }
    bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) {
        ++p;
    }
    const char* numberEnd = NumberEnd(p, end);
    if (numberEnd == p) {
        return 0.0f;
    }
    float value = 0;
    if (std::from_chars(p, numberEnd, value).ec == std::errc{}) {
        return negative ? -value : value;
    }
    // Out of single range: too large fails, too small is zero.
    double wide = 0;
    bool tooLarge = std::from_chars(p, numberEnd, wide).ec == std::errc{}
                        ? wide > double{std::numeric_limits<float>::max()}
                        : ExponentIsPositive(p, numberEnd);
    if (tooLarge) {
        return std::nullopt;
    }
    value = static_cast<float>(wide);
    return negative ? -value : value;
}

int ReadLeadingInteger(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ') {
        ++p;
    }
    if (p < end && *p == '+') {
        ++p;
    }
    int value = 0;
    if (std::from_chars(p, end, value).ec != std::errc{}) {
        return 0;
    }
    return value;
}

}  // namespace vld
