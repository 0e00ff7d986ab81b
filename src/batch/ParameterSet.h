#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/enmSubParType.h"

namespace vld {

// The PI series a class takes from its PI XML file.
struct SeriesReference {
    std::string LocationID;
    std::string ParameterID;
    bool operator==(const SeriesReference&) const = default;
};

// One class of a sub-parameter: a number written as text, a file path, a reference-table id or a
// definition id, depending on the sub-parameter's type, or a PI XML file with the series to take.
struct ClassEntry {
    std::string Value;
    bool IsXML_FLOX_PI_File = false;
    SeriesReference Series;  // meaningful only for a PI XML file
    bool operator==(const ClassEntry&) const = default;
};

// One model input varied by a parameter set.
struct SubParameter {
    std::vector<ClassEntry> Classes;  // class k is Classes[k - 1]
    enmSubParType Type = enmSubParType::undefined;
    std::string Description;  // carried by the XML format only
    std::string ObjectID;     // the model object, or a label for types without one
    bool operator==(const SubParameter&) const = default;
};

// One varied model input group; all its sub-parameters share the same classes.
struct ParameterSet {
    bool Deleted = false;
    std::string Description;
    std::int32_t NumberOfClasses = 0;
    std::vector<SubParameter> SubParameters;  // sub-parameter j is SubParameters[j - 1]

    int NumberOfSubPar() const { return static_cast<int>(SubParameters.size()); }
    bool operator==(const ParameterSet&) const = default;
};

}  // namespace vld
