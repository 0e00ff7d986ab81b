/*
 * Binding class for one map stack export: file, mask, location, parameter and time step as
 * required strings, plus an optional time zone, module and active flag.
 */
#pragma once

#include <cstdint>
#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/OptionalProperty.h"

namespace vld {

class MapStackComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "MapStackComplexType"; }
    std::string FileName;
    std::string FileMask;
    std::string GeoDatum;
    std::string LocationId;
    std::string ParameterId;
    std::string TimeStep;
    // Not valid by default, so the time zone element is left out unless it is set.
    OptionalProperty<double> TimeZone{"MapStackComplexType.TimeZone", "timeZone"};
    // MapstackModuesSimpleType; written with its default "2dflow" unless switched off.
    OptionalProperty<std::int32_t> Module{"MapStackComplexType.Module", "module", 0, true};
    OptionalProperty<bool> MapStackActive{"MapStackComplexType.MapStackActive", "mapStackActive"};
};

}  // namespace vld
