/*
 * Binding classes for the jobs section: a list of jobs, each with optional name and store
 * directory and a list of parameter class indexes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "batch/schema/BindingObject.h"
#include "batch/schema/OptionalProperty.h"
#include "batch/schema/XmlCollection.h"

namespace vld {

class JobParameterClassIndexComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "JobParameterClassIndexComplexType"; }
    std::int32_t ClassIndex = -1;
};

class JobComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "JobComplexType"; }
    OptionalProperty<std::string> JobName{"JobComplexType.JobName", "jobName"};
    OptionalProperty<std::string> StoreDir{"JobComplexType.StoreDir", "storeDir"};
    // minOccurs 1 means a job needs at least one parameter in a document, but the collection
    // itself starts empty.
    XmlCollection<JobParameterClassIndexComplexType> Parameter{"parameter", 1};
};

class JobsComplexType : public BindingObject {
  public:
    const char* ClassName() const override { return "JobsComplexType"; }
    // minOccurs 0, so a jobs element with no job at all is accepted.
    XmlCollection<JobComplexType> Job{"job", 0};
};

}  // namespace vld
