/*
 * Throws the error-7 BindingError raised when an invalid optional property is read.
 */
#include "batch/schema/BindingError.h"

namespace vld {

void RaiseNotValid(const char* source, const char* element) {
    const std::string name(element);
    throw BindingError(7, source, "The Property " + name + " is not valid. Set " + name + "Valid = true");
}

}  // namespace vld
