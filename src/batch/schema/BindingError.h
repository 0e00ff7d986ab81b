#pragma once

#include <string>

#include "base/Failure.h"

namespace vld {

// An error raised by the batch schema's binding objects: a Failure that also names its source, the
// type and property or routine that raised it ("GeneralComplexType.StoreFLOXState").
struct BindingError : Failure {
    BindingError(int number, std::string source, const std::string& description)
        : Failure(number, description), source(std::move(source)) {}
    std::string source;
};

// Error 7: an optional property was read while its IsValid flag is false.
[[noreturn]] void RaiseNotValid(const char* source, const char* element);

}  // namespace vld
