/*
 * Binding classes for side views: a list of paths, each naming one file.
 */
#pragma once

#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/XmlCollection.h"

namespace vld {

class SideViewPathComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "SideViewPathComplexType"; }
    std::string IDSFile;
};

class SideviewComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "SideviewComplexType"; }
    // minOccurs 1, which is checked when a document is read or written.
    XmlCollection<SideViewPathComplexType> SideViewPath{"sideViewPath", 1};
};

}  // namespace vld
