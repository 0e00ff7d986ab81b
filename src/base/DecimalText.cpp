/*
 * Writes and reads decimal numbers in a form that does not depend on the locale, using
 * std::to_chars and std::from_chars, which never consult it. One template, Shortest, serves both
 * the double and the float overloads, so each value gets the shortest digits of its own precision.
 */
#include "base/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vld {

namespace {

template <typename Number>
std::string Shortest(Number value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value < 0 ? "-INF" : "INF");
    }
    const Number magnitude = std::fabs(value);
    // Zero and magnitudes from 1e-5 up to below 1e15 use fixed notation; 1e15 becomes "1E+15" and
    // 1e-6 becomes "1E-06".
    const bool plain = magnitude == 0 || (magnitude >= Number(1e-5) && magnitude < Number(1e15));
    std::array<char, 64> buffer{};
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    // Without a precision argument, to_chars produces the shortest digits that read back exactly,
    // in the notation chosen above.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    std::string text(buffer.data(), result.ptr);
    if (const auto e = text.find('e'); e != std::string::npos) {
        text[e] = 'E';
        if (text.size() - e == 3) {  // "E+7" becomes "E+07"
            text.insert(e + 2, 1, '0');
        }
    }
    return text;
}

}  // namespace

std::string ShortestDecimalText(double value) {
    return Shortest(value);
}
std::string ShortestDecimalText(float value) {
    return Shortest(value);
}

float ToSingle(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Infinities come from the comparison before the cast, so an out-of-range double is never
    // converted to float. NaN fails the comparison and reaches the cast.
    if (std::fabs(value) > largest) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

std::optional<double> WholeNumber(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = text.find_last_not_of(" \t") + 1;
    const char* begin = text.data() + first;
    // The leading "+" is skipped because from_chars accepts only "-". It is kept when it is the
    // whole text or comes before "-", so "+" and "+-1" both fail.
    if (*begin == '+' && begin + 1 != text.data() + last && begin[1] != '-') {
        ++begin;
    }
    double value = 0;
    const auto result = std::from_chars(begin, text.data() + last, value, std::chars_format::general);
    // The whole trimmed text must be consumed, so "12abc" fails. "1e400" fails through the error
    // code, and "inf" and "nan" parse but fail the finite test.
    if (result.ec != std::errc() || result.ptr != text.data() + last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vld
