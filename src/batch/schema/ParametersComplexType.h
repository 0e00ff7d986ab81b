/*
 * Binding classes for the parameters section: parameters hold sub-parameters, and each
 * sub-parameter has a type code and a list of class entries. ClassChoice keeps its three
 * alternatives private and changes them only through its setters, so the selected element name and
 * the stored value cannot disagree. Readers check ChoiceSelectedElement before reading an
 * alternative.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/OptionalProperty.h"
#include "batch/schema/XmlCollection.h"

namespace vld {

class ClassPiFileSequence : public BindingObject {
  public:
    const char* ClassName() const override { return "ClassPiFileSequence"; }
    std::string ClassPiFile;
    std::string LocationId;
    std::string ParameterId;
};

// One class entry of a sub-parameter: exactly one of classValue, the classPiFile sequence or
// classFile. Selecting an alternative first clears all of them.
class ClassChoice : public BindingObject {
  public:
    const char* ClassName() const override { return "ClassChoice"; }

    void SetClassValue(float value);
    void SetClassPiFile(ClassPiFileSequence sequence);
    void SetClassFile(std::string file);

    // The element name of the selected alternative; empty while nothing is selected.
    const std::string& ChoiceSelectedElement() const { return selected_; }
    // Get on this raises unless classValue is the selected alternative, because Clear leaves it
    // invalid.
    const OptionalProperty<float>& ClassValue() const { return classValue_; }
    // Empty unless classPiFile is selected. SetClassPiFile takes the sequence by value and moves
    // it in.
    const std::optional<ClassPiFileSequence>& PiFile() const { return piFile_; }
    const OptionalProperty<std::string>& ClassFile() const { return classFile_; }

  private:
    // Private so that no alternative can be cleared without also recording a new selection.
    void Clear(const char* selected);

    OptionalProperty<float> classValue_{"ClassChoice.ClassValue", "classValue"};
    std::optional<ClassPiFileSequence> piFile_;
    OptionalProperty<std::string> classFile_{"ClassChoice.ClassFile", "classFile"};
    std::string selected_;
};

class SubParameterComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "SubParameterComplexType"; }
    OptionalProperty<std::string> Description{"SubParameterComplexType.Description", "description"};
    OptionalProperty<std::string> VeldoObjectId{"SubParameterComplexType.VeldoObjectId", "veldoObjectId"};
    // 0 is the first text of SubParameterpeSimpleType, and that list is taken from the
    // enmSubParType table.
    std::int32_t Type = 0;  // SubParameterpeSimpleType: "undefined"
    // minOccurs 1: a sub-parameter needs at least one class entry when a document is read or
    // written.
    XmlCollection<ClassChoice> Classes{"class entry", 1};
};

class ParameterComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "ParameterComplexType"; }
    OptionalProperty<std::string> Description{"ParameterComplexType.Description", "description"};
    XmlCollection<SubParameterComplexType> SubParameter{"subParameter", 1};
};

class ParametersComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "ParametersComplexType"; }
    XmlCollection<ParameterComplexType> Parameter{"parameter", 1};
};

}  // namespace vld
