/*
 * Binding classes for longitudinal profile output: a file name, a geo datum, an optional time zone
 * and profiles, each listing the points to export.
 */
#pragma once

#include <cstdint>
#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/OptionalProperty.h"
#include "batch/schema/XmlCollection.h"

namespace vld {

class VeldoPointsType : public BindingObject {
  public:
    const char* ClassName() const override { return "VeldoPointsType"; }
    std::string VeldoLocationID;
    std::string ExportLabel;
};

class ProfileType : public BindingObject {
  public:
    const char* ClassName() const override { return "ProfileType"; }
    std::string LocationID;
    std::string ParameterID;
    // 0 is the first text of OutputFileSimpleType, "calcpoint".
    std::int32_t VeldoFile = 0;  // OutputFileSimpleType
    std::string VeldoParameterID;
    XmlCollection<VeldoPointsType> VeldoPoints{"veldoPoints", 1};
};

class LongitudinalProfileComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "LongitudinalProfileComplexType"; }
    std::string OutputFileName;
    std::string GeoDatum;
    OptionalProperty<double> TimeZone{"LongitudinalProfileComplexType.TimeZone", "timeZone"};
    // minOccurs 1 is checked only when a document is read or written, not by Add or Remove.
    XmlCollection<ProfileType> Profile{"profile", 1};
};

}  // namespace vld
