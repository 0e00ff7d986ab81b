/*
 * Creates a default-constructed binding object for a BindingClassId and hands ownership to the
 * caller through a unique_ptr. Each listed id maps to exactly one schema type, returned through
 * its BindingObject base.
 */
#include "batch/schema/ClassFactory.h"

#include "batch/schema/BindingError.h"
#include "batch/schema/veldoAdvancedBatch.h"

namespace vld {

// Every return path allocates a new object, and the caller owns it.
std::unique_ptr<BindingObject> CreateBindingObject(BindingClassId kind) {
    switch (kind) {
        // None is rejected explicitly with error 1, and no object is created.
        case BindingClassId::None:
            throw BindingError(1, "ClassFactory", "Invalid Class (NONE)");
        case BindingClassId::veldoAdvancedBatch:
            return std::make_unique<veldoAdvancedBatch>();
        case BindingClassId::GeneralComplexType:
            return std::make_unique<GeneralComplexType>();
        case BindingClassId::OpenMiComplexType:
            return std::make_unique<OpenMiComplexType>();
        case BindingClassId::ParsenSettingsGroup:
            return std::make_unique<ParsenSettingsGroup>();
        case BindingClassId::ProcessingActivitiesComplexType:
            return std::make_unique<ProcessingActivitiesComplexType>();
        case BindingClassId::ProcessingComplexType:
            return std::make_unique<ProcessingComplexType>();
        case BindingClassId::MapStackComplexType:
            return std::make_unique<MapStackComplexType>();
        case BindingClassId::ParametersComplexType:
            return std::make_unique<ParametersComplexType>();
        case BindingClassId::ParameterComplexType:
            return std::make_unique<ParameterComplexType>();
        case BindingClassId::SubParameterComplexType:
            return std::make_unique<SubParameterComplexType>();
        case BindingClassId::ClassChoice:
            return std::make_unique<ClassChoice>();
        case BindingClassId::ClassPiFileSequence:
            return std::make_unique<ClassPiFileSequence>();
        case BindingClassId::JobsComplexType:
            return std::make_unique<JobsComplexType>();
        case BindingClassId::JobComplexType:
            return std::make_unique<JobComplexType>();
        case BindingClassId::JobParameterClassIndexComplexType:
            return std::make_unique<JobParameterClassIndexComplexType>();
        case BindingClassId::OutputsComplexType:
            return std::make_unique<OutputsComplexType>();
        case BindingClassId::OutputComplexType:
            return std::make_unique<OutputComplexType>();
        case BindingClassId::XmlFileOutputSequence:
            return std::make_unique<XmlFileOutputSequence>();
        case BindingClassId::UserDefinedOutputSequence:
            return std::make_unique<UserDefinedOutputSequence>();
        case BindingClassId::LongitudinalProfileComplexType:
            return std::make_unique<LongitudinalProfileComplexType>();
        case BindingClassId::ProfileType:
            return std::make_unique<ProfileType>();
        case BindingClassId::VeldoPointsType:
            return std::make_unique<VeldoPointsType>();
        case BindingClassId::StatesComplexType:
            return std::make_unique<StatesComplexType>();
        case BindingClassId::StateComplexType:
            return std::make_unique<StateComplexType>();
        case BindingClassId::SideviewComplexType:
            return std::make_unique<SideviewComplexType>();
        case BindingClassId::SideViewPathComplexType:
            return std::make_unique<SideViewPathComplexType>();
    }
    // Reached only for an id value outside the listed cases, for example one cast from an integer.
    // It throws error 2 instead of returning null.
    throw BindingError(2, "ClassFactory", "Unknown Class id");
}

}  // namespace vld
