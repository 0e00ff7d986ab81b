#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/OptionalProperty.h"
#include "batch/schema/XmlCollection.h"

namespace vld {

// An adapter output file: the PI XML file to fill from a result file.
class XmlFileOutputSequence : public BindingObject {
  public:
    const char* ClassName() const override { return "XmlFileOutputSequence"; }
    std::string XmlFile;
    std::int32_t VeldoFile = 0;  // OutputFileSimpleType: "calcpoint"
};

class UserDefinedOutputSequence : public BindingObject {
  public:
    const char* ClassName() const override { return "UserDefinedOutputSequence"; }
    OptionalProperty<std::string> Description{"UserDefinedOutputSequence.Description", "description"};
    std::string VeldoLocationId;
    std::int32_t VeldoFile = 0;            // OutputFileSimpleType
    std::int64_t VeldoParameterIndex = 0;  // xs:integer
    OptionalProperty<std::string> ExportLocationId{"UserDefinedOutputSequence.ExportLocationId",
                                                   "exportLocationId"};
    OptionalProperty<std::string> ExportParameterId{"UserDefinedOutputSequence.ExportParameterId",
                                                    "exportParameterId"};
    // OutputFileFuonSimpleType and OutputFileFoatSimpleType; written with their defaults "none" and
    // "veldo_his" unless switched off.
    OptionalProperty<std::int32_t> Function{"UserDefinedOutputSequence.Function", "function", 0, true};
    OptionalProperty<float> FunctionTimeShift{"UserDefinedOutputSequence.FunctionTimeShift",
                                              "functionTimeShift"};
    OptionalProperty<std::int32_t> OutputFileFormat{"UserDefinedOutputSequence.OutputFileFormat",
                                                    "outputFileFormat", 0, true};
};

// One output: either an adapter output file or a user-defined output. Selecting one discards the other.
class OutputComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "OutputComplexType"; }

    XmlFileOutputSequence& SelectXmlFile();
    UserDefinedOutputSequence& SelectUserDefined();

    // "xmlFile", "veldoLocationId" or empty.
    const std::string& ChoiceSelectedElement() const { return selected_; }
    const std::optional<XmlFileOutputSequence>& XmlFile() const { return xmlFile_; }
    const std::optional<UserDefinedOutputSequence>& UserDefined() const { return userDefined_; }

  private:
    std::optional<XmlFileOutputSequence> xmlFile_;
    std::optional<UserDefinedOutputSequence> userDefined_;
    std::string selected_;
};

class OutputsComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "OutputsComplexType"; }
    XmlCollection<OutputComplexType> Output{"output", 1};
};

}  // namespace vld
