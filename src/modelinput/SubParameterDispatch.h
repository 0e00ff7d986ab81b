#pragma once

#include <string>

#include "batch/enmSubParType.h"

namespace vld {

struct JobUpdate;

// One sub-parameter of a job as its writer gets it.
struct SubParameterValue {
    enmSubParType type = enmSubParType::undefined;
    std::string description;  // of the sub-parameter, for messages
    std::string objectId;
    std::string value;              // the text of the job's class
    std::string tableFile;          // the PRN table of the class: the value itself, or converted from PI XML
    std::string seriesParameterId;  // of a class taken from PI XML
};

using SubParameterWriteFunction = bool (*)(JobUpdate& update, const SubParameterValue& value);

// How the update treats one sub-parameter type.
struct SubParameterWriter {
    enmSubParType type;
    bool wholeFile;   // the class value is a whole file for the writer, never turned into a table
    bool zeroColumn;  // a table converted from PI XML carries a zero column
    bool heldFiles;   // the writer works on the held files; the others find every file on disk
    SubParameterWriteFunction write;  // null until the type's writer is built
};

// The row of a type; null for undefined and for numbers outside the types.
const SubParameterWriter* FindSubParameterWriter(enmSubParType type);

}  // namespace vld
