#pragma once

#include <string>

namespace vld {

// The description of a code of the result-file library, for messages that name both.
std::string ResultCodeText(int code);

}  // namespace vld
