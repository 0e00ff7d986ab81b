#pragma once

#include <string>
#include <string_view>

namespace vld {

// Text bound for a file declared UTF-8: valid UTF-8 passes unchanged; anything else is taken as
// Latin-1, the suite's classic code page, and converted, so the file stays well-formed.
std::string ToValidUtf8(const std::string& text);

// The text without the UTF-8 byte-order mark some programs write at its start.
std::string_view SkipUtf8Bom(std::string_view text);
void StripUtf8Bom(std::string& text);

}  // namespace vld
