/*
 * Binding classes for state handling: an output file for the state XML and a list of read and
 * write locations.
 */
#pragma once

#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/XmlCollection.h"

namespace vld {

class StateComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "StateComplexType"; }
    std::string ReadLocation;
    std::string WriteLocation;
};

class StatesComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "StatesComplexType"; }
    std::string StateXmlOutputFile;
    // minOccurs 1 is enforced when a document is read or written, not by this collection.
    XmlCollection<StateComplexType> State{"state", 1};
};

}  // namespace vld
