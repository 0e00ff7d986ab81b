#pragma once

#include <optional>
#include <string>

namespace vld {

// The shortest decimal text that reads back as the same number, with "." as decimal separator and
// whatever the user's locale: 0.5 gives "0.5", 2.1f gives "2.1". Numbers of ordinary size are written
// without exponent; very small or very large ones as mantissa, "E" and exponent ("1E-07", "1E+20").
std::string ShortestDecimalText(double value);
std::string ShortestDecimalText(float value);

// The single-precision number nearest to a double; beyond the single range it is an infinity.
float ToSingle(double value);

// The number a whole text spells, leading and trailing blanks allowed, "." as decimal separator;
// empty for any other text and for infinity or not-a-number.
std::optional<double> WholeNumber(const std::string& text);

}  // namespace vld
