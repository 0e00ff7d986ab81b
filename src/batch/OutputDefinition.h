#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "batch/OutputValues.h"

namespace vld {

// One user-defined output. Field names follow the classic file's keys ("Output FileIdx" ...).
struct OutputDefinition {
    bool Deleted = false;
    std::string Description;  // carried by the XML format only
    std::string OutputExportLocation;
    std::string OutputExportParameter;
    std::string OutputID;  // location id in the result file
    std::string OutputFile;
    std::int32_t OutputFileIdx = 0;      // 1-based row of the [Output Options] table
    std::int32_t OutputParamIdx = 1;     // 1-based parameter position in the result file
    double OutputTimeShift = 0;          // days
    std::int32_t OutputFunctionIdx = 0;  // 0 time series, else 4000 + function (1 sum, 2 mean, 3 max, 4 min)
    std::int32_t OutputFormatIdx = 0;    // 0 result (his) file, 1 ASCII table (prn), 2 PI XML
    std::string OutputHisFile;
    OutputValues Values;           // collected by a run, never stored in a batch file
    std::vector<Timestamp> Times;  // idem
    bool operator==(const OutputDefinition&) const = default;
};

// An adapter output file (XML format only): the PI XML file to fill from a result file.
struct XmlOutputFile {
    std::string XmlFile;
    std::int32_t VeldoFile = 0;  // 1-based row of the [Output Options] table
    bool operator==(const XmlOutputFile&) const = default;
};

}  // namespace vld
