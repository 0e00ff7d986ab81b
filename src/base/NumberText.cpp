#include "base/NumberText.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <type_traits>

#include "base/TextCase.h"

namespace vld {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(const std::string& text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// Length of the number at the start of text: sign, digits, "." and digits, an exponent that has digits.
// Zero when there is no digit before the exponent.
std::size_t NumberLength(const std::string& text) {
    const std::size_t integerStart = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    std::size_t end = SkipDigits(text, integerStart);
    bool hasDigits = end > integerStart;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasDigits) {
        return 0;
    }
    if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        end = exponentEnd > exponent ? exponentEnd : end;
    }
    return end;
}

// The value of a number text with "." as separator, as NumberLength measured it.
std::optional<double> Convert(const std::string& number) {
    const std::size_t start = number[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// Both separators are read as the user's one, so numbers written under either locale parse alike.
std::string WithUserSeparator(const std::string& text, const std::string& decimalSeparator) {
    const char other = decimalSeparator == "," ? '.' : ',';
    std::string result;
    for (char c : text) {
        if (c == other) {
            result += decimalSeparator;
        } else {
            result += c;
        }
    }
    return result;
}

// The text without the blanks around it.
std::string Trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// The number in the point form when the whole text, blanks around it aside, is a number written with the
// user's separator.
std::optional<std::string> WholeNumberText(const std::string& text, const std::string& decimalSeparator) {
    std::string number = Trimmed(text);
    if (decimalSeparator != "." && number.find('.') != std::string::npos) {
        return std::nullopt;
    }
    if (const std::size_t at = number.find(decimalSeparator); at != std::string::npos) {
        number.replace(at, decimalSeparator.size(), ".");
    }
    if (number.empty() || NumberLength(number) != number.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> WholeNumber(const std::string& text, const std::string& decimalSeparator) {
    const std::optional<std::string> number = WholeNumberText(text, decimalSeparator);
    return number ? Convert(*number) : std::nullopt;
}

// The number at the start of text, leading blanks skipped; empty without one.
std::string LeadingNumberText(const std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    const std::string rest = text.substr(first);
    return rest.substr(0, NumberLength(rest));
}

// The power of ten of the first significant digit of a number text as NumberLength measures it, its
// exponent included; 0 for a number without one. Tells a number too large for a double from one too
// small when the conversion gives neither.
long DecimalMagnitude(const std::string& number) {
    const std::size_t mantissaEnd = std::min(number.find_first_of("eE"), number.size());
    const std::size_t point = std::min(number.find('.'), mantissaEnd);
    const std::size_t digit = number.find_first_of("123456789");
    if (digit >= mantissaEnd) {
        return 0;
    }
    long magnitude = digit < point ? static_cast<long>(point - digit) - 1 : -static_cast<long>(digit - point);
    if (mantissaEnd < number.size()) {
        const std::string exponent = number.substr(mantissaEnd + 1);
        const std::size_t first = std::min(exponent.find_first_of("123456789"), exponent.size());
        const std::string digits = exponent.substr(first);
        // Six digits are far beyond any double; more could overflow the sum.
        const long value = digits.empty() ? 0 : digits.size() > 6 ? 999999 : std::stol(digits);
        magnitude += exponent.starts_with('-') ? -value : value;
    }
    return magnitude;
}

// True when a number text as NumberLength measures it lies beyond the single-precision range.
bool NumberBeyondSingle(const std::string& number) {
    if (number.empty()) {
        return false;
    }
    const std::size_t start = number[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        return DecimalMagnitude(number) > 0;
    }
    return error == std::errc() && std::fabs(value) > FLT_MAX;
}

// Writes the short form of a number given by its significant digits (count of them), the power of ten
// of the first and its sign; returns the end of what it wrote.
char* ShortForm(bool negative, const char* significant, int count, int exponent, int significantDigits,
                char* out) {
    if (negative) {
        *out++ = '-';
    }
    char digits[kShortNumberRoom];
    std::copy(significant, significant + count, digits);
    while (count > 0 && digits[count - 1] == '0') {
        --count;
    }
    if (exponent < -4 || exponent >= significantDigits) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            *out++ = '0';
        }
        return std::to_chars(out, out + 8, magnitude).ptr;
    }
    if (exponent < 0) {
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        return std::copy(digits, digits + count, out);
    }
    const int integerDigits = exponent + 1;
    if (count < integerDigits) {
        std::fill(digits + count, digits + integerDigits, '0');
        count = integerDigits;
    }
    out = std::copy(digits, digits + integerDigits, out);
    if (count > integerDigits) {
        *out++ = '.';
        out = std::copy(digits + integerDigits, digits + count, out);
    }
    return out;
}

// Writes the short form of the scientific text [begin, end) at out; returns the end of what it wrote.
char* ShortFromScientific(const char* begin, const char* end, int significantDigits, char* out) {
    const bool negative = *begin == '-';
    begin += negative ? 1 : 0;
    const char* e = std::find(begin, end, 'e');
    char digits[kShortNumberRoom];
    int count = 0;
    for (const char* c = begin; c != e; ++c) {
        if (*c != '.') {
            digits[count++] = *c;
        }
    }
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    return ShortForm(negative, digits, count, exponent, significantDigits, out);
}

// The powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;

// frexp's exponent of a finite single: read from the bits of a normal one, which is what nearly every
// row writes, without the library call.
int BinaryExponent(float value) {
    const int biased = static_cast<int>(std::bit_cast<std::uint32_t>(value) >> 23 & 0xff);
    if (biased == 0) {
        int exponent = 0;
        std::frexp(value, &exponent);
        return exponent;
    }
    return biased - 126;
}

// floor for numbers well within int, without the library call.
int FloorToInt(double x) {
    const int truncated = static_cast<int>(x);
    return x < truncated ? truncated - 1 : truncated;
}

// The seven significant digits of a finite, non-zero single as the scientific form with precision 6
// rounds them (to nearest, a tie to even), and the power of ten of the first, worked out with one
// correctly rounded double operation: the single times a power of ten lands between 1E6 and 1E7 within
// 1E-9 of its exact value, which decides the rounding unless that value lies near a half. False there,
// and beyond the exact powers of ten, for the general conversion, which is many times slower.
bool SevenDigitsQuickly(float value, std::int32_t& digits, int& exponent) {
    const double magnitude = std::fabs(static_cast<double>(value));
    // log10(2) rounded down: the power of ten of the first digit, or one less.
    exponent = FloorToInt((BinaryExponent(value) - 1) * 0.30102999);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int shift = 6 - exponent;
        if (shift > kLargestExactPower || -shift > kLargestExactPower) {
            return false;
        }
        const double scaled =
            shift >= 0 ? magnitude * kExactPowersOfTen[shift] : magnitude / kExactPowersOfTen[-shift];
        if (scaled >= 1e7) {
            ++exponent;
            continue;
        }
        if (scaled < 1e6) {
            return false;
        }
        const double whole = static_cast<double>(static_cast<std::int32_t>(scaled));
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) < 1e-6) {
            return false;
        }
        digits = static_cast<std::int32_t>(whole) + (fraction > 0.5 ? 1 : 0);
        if (digits == 10000000) {
            digits = 1000000;
            ++exponent;
        }
        return true;
    }
    return false;
}

template <typename T>
char* FormatShortTo(char* out, T value, int significantDigits) {
    if (value == 0) {
        *out = '0';
        return out + 1;
    }
    if (!std::isfinite(value)) {
        return std::to_chars(out, out + kShortNumberRoom, value).ptr;
    }
    if constexpr (std::is_same_v<T, float>) {
        std::int32_t digits = 0;
        int exponent = 0;
        if (SevenDigitsQuickly(value, digits, exponent)) {
            char text[8];
            std::to_chars(text, text + sizeof text, digits);
            return ShortForm(value < 0, text, 7, exponent, significantDigits, out);
        }
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      significantDigits - 1);
    return ShortFromScientific(buffer, result.ptr, significantDigits, out);
}

}  // namespace

std::optional<double> NonFiniteWord(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCase(text, "nan")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (EqualsIgnoreCase(text, "inf") || EqualsIgnoreCase(text, "infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

std::optional<double> LeadingNumberIfAny(const std::string& text) {
    const std::string number = LeadingNumberText(text);
    return number.empty() ? std::nullopt : Convert(number);
}

double LeadingNumber(const std::string& text) {
    return LeadingNumberIfAny(text).value_or(0);
}

double ParseDouble(const std::string& text, const std::string& decimalSeparator) {
    const std::string separator = decimalSeparator.empty() ? "." : decimalSeparator;
    const std::string t = WithUserSeparator(text, separator);
    if (const auto whole = WholeNumber(t, separator)) {
        return *whole;
    }
    return LeadingNumber(t);
}

bool IsBeyondSingle(const std::string& text, const std::string& decimalSeparator) {
    if (NonFiniteWord(text)) {
        return true;
    }
    const std::string separator = decimalSeparator.empty() ? "." : decimalSeparator;
    const std::string t = WithUserSeparator(text, separator);
    return NumberBeyondSingle(WholeNumberText(t, separator).value_or(LeadingNumberText(t)));
}

float ParseSingle(const std::string& text, const std::string& decimalSeparator) {
    const double value = ParseDouble(text, decimalSeparator);
    return std::fabs(value) > FLT_MAX ? 0.0f : static_cast<float>(value);
}

// To the nearest integer, a half going to the even neighbour (the default rounding mode).
long ParseLong(const std::string& text, const std::string& decimalSeparator) {
    const double value = std::nearbyint(ParseDouble(text, decimalSeparator));
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    return (value >= kLimit || value < -kLimit) ? 0 : static_cast<long>(value);
}

char* FormatShortSingleTo(char* out, float value) {
    return FormatShortTo(out, value, 7);
}
std::string FormatShortSingle(float value) {
    char text[kShortNumberRoom];
    return std::string(text, FormatShortSingleTo(text, value));
}
std::string FormatShortDouble(double value) {
    char text[kShortNumberRoom];
    return std::string(text, FormatShortTo(text, value, 15));
}

}  // namespace vld
