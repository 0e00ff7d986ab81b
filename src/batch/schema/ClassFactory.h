#pragma once

#include <memory>

#include "batch/schema/BindingObject.h"

namespace vld {

// The kinds of binding objects, for creating one by kind.
enum class BindingClassId {
    None,
    veldoAdvancedBatch,
    GeneralComplexType,
    OpenMiComplexType,
    ParsenSettingsGroup,
    ProcessingActivitiesComplexType,
    ProcessingComplexType,
    MapStackComplexType,
    ParametersComplexType,
    ParameterComplexType,
    SubParameterComplexType,
    ClassChoice,
    ClassPiFileSequence,
    JobsComplexType,
    JobComplexType,
    JobParameterClassIndexComplexType,
    OutputsComplexType,
    OutputComplexType,
    XmlFileOutputSequence,
    UserDefinedOutputSequence,
    LongitudinalProfileComplexType,
    ProfileType,
    VeldoPointsType,
    StatesComplexType,
    StateComplexType,
    SideviewComplexType,
    SideViewPathComplexType,
};

// A new object of the kind with its defaults. Kind None raises error 1 "Invalid Class (NONE)", a kind
// outside the list error 2 "Unknown Class id" (source "ClassFactory").
std::unique_ptr<BindingObject> CreateBindingObject(BindingClassId kind);

}  // namespace vld
