/*
 * Binding classes for the processing activities block: an optional skip flag and a list of
 * activities. Each activity is an action code with optional source, target, task run and
 * diagnostics file elements.
 */
#pragma once

#include <cstdint>
#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/OptionalProperty.h"
#include "batch/schema/XmlCollection.h"

namespace vld {

class ProcessingComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "ProcessingComplexType"; }
    // A position in ProcessingAconSimpleType: 0 copy, 1 destroy, 2 move, 3 run.
    std::int32_t Action = 0;  // ProcessingAconSimpleType: "copy"
    OptionalProperty<std::string> Source{"ProcessingComplexType.Source", "source"};
    OptionalProperty<std::string> Target{"ProcessingComplexType.Target", "target"};
    OptionalProperty<std::string> TaskRun{"ProcessingComplexType.TaskRun", "taskRun"};
    OptionalProperty<std::string> TaskRunDiagnosticsFile{"ProcessingComplexType.TaskRunDiagnosticsFile",
                                                         "taskRunDiagnosticsFile"};
};

class ProcessingActivitiesComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "ProcessingActivitiesComplexType"; }
    OptionalProperty<bool> SkipActivities{"ProcessingActivitiesComplexType.SkipActivities", "skipActivities"};
    // minOccurs 1, yet the collection accepts being empty until a document is read or written.
    XmlCollection<ProcessingComplexType> Activity{"activity", 1};
};

}  // namespace vld
