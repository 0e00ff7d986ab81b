#pragma once

#include <string>

namespace vld {

// Text bound for a file declared UTF-8: valid UTF-8 passes unchanged; anything else is taken as
// Latin-1, the suite's classic code page, and converted, so the file stays well-formed.
std::string ToValidUtf8(const std::string& text);

}  // namespace vld
