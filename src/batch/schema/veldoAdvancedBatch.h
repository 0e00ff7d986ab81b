#pragma once

#include <optional>

#include "batch/schema/BindingObject.h"
#include "batch/schema/GeneralComplexType.h"
#include "batch/schema/JobsComplexType.h"
#include "batch/schema/LongitudinalProfileComplexType.h"
#include "batch/schema/MapStackComplexType.h"
#include "batch/schema/OutputsComplexType.h"
#include "batch/schema/ParametersComplexType.h"
#include "batch/schema/ProcessingActivitiesComplexType.h"
#include "batch/schema/SideviewComplexType.h"
#include "batch/schema/StatesComplexType.h"
#include "batch/schema/XmlCollection.h"

namespace vld {

// The root of an XML batch document. A new root already holds a general object with its defaults and
// empty mapStack and longitudinalProfileOutput collections; the other children are absent.
class veldoAdvancedBatch : public BindingObject {
  public:
    const char* ClassName() const override { return "veldoAdvancedBatch"; }
    GeneralComplexType General;
    std::optional<ProcessingActivitiesComplexType> PreProcessingActivities;
    std::optional<ProcessingActivitiesComplexType> PostProcessingActivities;
    XmlCollection<MapStackComplexType> MapStack{"mapStack", 0};
    std::optional<ParametersComplexType> Parameters;
    std::optional<JobsComplexType> Jobs;
    std::optional<OutputsComplexType> Outputs;
    XmlCollection<LongitudinalProfileComplexType> LongitudinalProfileOutput{"longitudinalProfileOutput", 0};
    std::optional<StatesComplexType> States;
    std::optional<SideviewComplexType> SideViewPaths;
};

// The namespace of every element, and where the schema is published.
inline constexpr const char* kBatchNamespace = "http://www.vldbatch.org/flox";
inline constexpr const char* kBatchSchemaLocation =
    "http://www.vldbatch.org/schemas/version1.0/adapters-schemas/veldoAdvancedBatch.xsd";

}  // namespace vld
