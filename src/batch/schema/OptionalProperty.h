#pragma once

#include <utility>

#include "batch/schema/BindingError.h"

namespace vld {

// An optional simple element of a binding object: its value and its IsValid flag. Setting the value
// makes it valid; reading it while not valid raises error 7; changing the flag resets the value to the
// default. The element is written exactly when the flag is true.
template <typename T>
class OptionalProperty {
  public:
    // source: type name + "." + property name; element: the element's name in the document.
    OptionalProperty(const char* source, const char* element, T defaultValue = T(), bool valid = false)
        : source_(source),
          element_(element),
          default_(defaultValue),
          value_(std::move(defaultValue)),
          valid_(valid) {}

    const T& Get() const {
        if (!valid_) {
            RaiseNotValid(source_, element_);
        }
        return value_;
    }
    void Set(T value) {
        value_ = std::move(value);
        valid_ = true;
    }
    bool IsValid() const { return valid_; }
    void SetIsValid(bool valid) {
        if (valid != valid_) {
            value_ = default_;
            valid_ = valid;
        }
    }
    const char* Element() const { return element_; }

  private:
    const char* source_;
    const char* element_;
    T default_;
    T value_;
    bool valid_;
};

}  // namespace vld
