#pragma once

namespace vld {

// Common base of the batch schema's binding objects: each carries the name of its schema type.
class BindingObject {
  public:
    virtual ~BindingObject() = default;
    virtual const char* ClassName() const = 0;

  protected:
    BindingObject() = default;
    BindingObject(const BindingObject&) = default;
    BindingObject& operator=(const BindingObject&) = default;
    BindingObject(BindingObject&&) = default;
    BindingObject& operator=(BindingObject&&) = default;
};

}  // namespace vld
