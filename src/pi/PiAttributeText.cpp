#include "pi/PiAttributeText.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "base/NumberText.h"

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

// For a number out of even double range: whether it is too large rather than too small.
bool ExponentIsPositive(const char* begin, const char* end) {
    for (const char* p = begin; p < end; ++p) {
        if (*p == 'e' || *p == 'E') {
            return p + 1 < end && p[1] != '-';
        }
    }
    return true;
}

// Plain decimals ("83.2177", "-999.99") with fewer than 2^24 as digits and at most ten of them after
// the point: both the digits and the power of ten are exact singles, so one division rounds exactly
// as a full conversion would, at a fraction of its cost. Empty for any other number.
std::optional<float> PlainDecimal(const char* p, const char* end) {
    static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                             1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    std::uint32_t digits = 0;
    int fraction = -1;
    for (; p < end; ++p) {
        if (IsDigit(*p)) {
            digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
            if (digits >= (1u << 24)) {
                return std::nullopt;
            }
            fraction += fraction >= 0 ? 1 : 0;
            if (fraction > 10) {
                return std::nullopt;
            }
        } else if (*p == '.' && fraction < 0) {
            fraction = 0;
        } else {
            break;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        return std::nullopt;
    }
    return static_cast<float>(digits) / kPowersOfTen[fraction < 0 ? 0 : fraction];
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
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
    while (p < end && IsBlankChar(*p)) {
        ++p;
    }
    bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) {
        ++p;
    }
    // from_chars reads the longest number from here; it must start with a digit, so that its words
    // for infinity and not-a-number are not numbers here.
    bool number = p < end && (IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1])));
    if (!number) {
        return 0.0f;
    }
    if (std::optional<float> plain = PlainDecimal(p, end)) {
        return negative ? -*plain : *plain;
    }
    float value = 0;
    std::from_chars_result read = std::from_chars(p, end, value);
    if (read.ec == std::errc::result_out_of_range) {
        // Out of single range: too large fails, too small is zero.
        double wide = 0;
        bool tooLarge = std::from_chars(p, read.ptr, wide).ec == std::errc{}
                            ? wide > double{std::numeric_limits<float>::max()}
                            : ExponentIsPositive(p, read.ptr);
        if (tooLarge) {
            return std::nullopt;
        }
        value = static_cast<float>(wide);
    }
    return negative ? -value : value;
}

std::optional<float> ReadPiValue(std::string_view text) {
    if (!text.empty() && IsDigit(text.front())) {
        return ReadLeadingSingle(text);
    }
    // A blank value is missing, like NaN: never 0.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (const std::optional<double> word = NonFiniteWord(text)) {
        return static_cast<float>(*word);
    }
    return ReadLeadingSingle(text);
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

std::string PiDateText(Timestamp t) {
    DateTimeParts p = SplitTimestamp(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
    return text;
}

std::string PiTimeText(Timestamp t) {
    DateTimeParts p = SplitTimestamp(t);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    return text;
}

std::string FormatPIDateTime(Timestamp t) {
    const DateTimeParts p = SplitTimestamp(t);
    char text[48];
    std::snprintf(text, sizeof text, "date=\"%04d-%02d-%02d\" time=\"%02d:%02d:%02d\"", p.year, p.month,
                  p.day, p.hour, p.minute, p.second);
    return text;
}

}  // namespace vld
