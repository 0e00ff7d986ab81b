#pragma once

#include <string>
#include <string_view>

namespace vld {

// Letter-case helpers for ASCII names (keys, sections, ids, keywords); other bytes compare as they are.
inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool LessIgnoreCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

}  // namespace vld
