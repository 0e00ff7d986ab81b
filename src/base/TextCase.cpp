/*
 * Case-insensitive comparison and lowering for ASCII text, all built on LowerAscii, so only A to Z
 * fold and every other byte compares by its value.
 */
#include "base/TextCase.h"

#include <algorithm>

namespace vld {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool LessIgnoreCase(std::string_view a, std::string_view b) {
    // Folded bytes compare as unsigned, so bytes above 0x7F sort after ASCII letters instead of
    // before them as a signed char would.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
    });
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

}  // namespace vld
