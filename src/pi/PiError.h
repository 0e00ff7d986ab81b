#pragma once

#include <exception>
#include <new>
#include <string>

#include "base/Failure.h"

namespace vld {

// An error number and description held for the caller instead of being thrown past a routine's end.
struct PiError {
    int number = 0;
    std::string description;

    bool IsSet() const { return number != 0; }
};

// What an exception caught at a routine's boundary reports: a Failure's own number and description,
// 7 "Out of memory", or 5 with the exception's text.
inline PiError ErrorOf(const std::exception& exception) {
    if (const auto* failure = dynamic_cast<const Failure*>(&exception)) {
        return {failure->number, failure->description()};
    }
    if (dynamic_cast<const std::bad_alloc*>(&exception) != nullptr) {
        return {7, "Out of memory"};
    }
    return {5, exception.what()};
}

}  // namespace vld
