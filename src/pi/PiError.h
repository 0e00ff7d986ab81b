#pragma once

#include <string>

namespace vld {

// An error number and description held for the caller instead of being thrown past a routine's end.
struct PiError {
    int number = 0;
    std::string description;

    bool IsSet() const { return number != 0; }
};

}  // namespace vld
