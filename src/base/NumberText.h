#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vld {

// Parsers for numbers typed by users: both "." and "," are accepted as decimal separator, whatever the
// user's locale (decimalSeparator). A text that is not a number gives its leading number, or 0.
float ParseSingle(const std::string& text, const std::string& decimalSeparator);
double ParseDouble(const std::string& text, const std::string& decimalSeparator);
long ParseLong(const std::string& text, const std::string& decimalSeparator);
// True when text stands for a value no single-precision number holds, which ParseSingle reads as 0: "NaN"
// or an infinity ("INF", "Infinity"; any letter case, with or without a sign), or a number, read as
// ParseSingle reads it, whose magnitude lies beyond the single-precision range.
bool IsBeyondSingle(const std::string& text, const std::string& decimalSeparator);

// NaN or an infinity when the text, blanks around it and a sign aside, is "nan", "inf" or "infinity" in any
// letter case, as other programs write them; empty otherwise.
std::optional<double> NonFiniteWord(std::string_view text);

// The leading number of a text ("." as separator, leading blanks skipped); 0 without one.
double LeadingNumber(const std::string& text);
// The same, empty when the text does not start with a number or the number lies beyond the double range.
std::optional<double> LeadingNumberIfAny(const std::string& text);

// The short, locale-independent form of numbers written into model files: ".5", "-.25", "1E-05",
// "1.234568E+07". Single precision keeps 7 significant digits, double precision 15.
std::string FormatShortSingle(float value);
std::string FormatShortDouble(double value);
// The room the short form of a number needs at most.
constexpr int kShortNumberRoom = 32;
// Writes FormatShortSingle's text at out, which has room for kShortNumberRoom characters, for writers of
// many numbers; returns the end of what it wrote.
char* FormatShortSingleTo(char* out, float value);

}  // namespace vld
