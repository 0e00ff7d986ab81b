#pragma once

#include <string>

#include "results/ResultData.h"

namespace vld {

struct Reporter;

// Writes a block as a PRN table (lines end in CR LF; the file is replaced). By parameter: one column
// per location holding the first parameter's values. By location: one column per parameter holding
// the first location's values, each line quoted and ended by " <". False after the report when the
// file cannot be written.
bool WriteVeldoPrnFile(Reporter& messages, const std::string& path, const ResultData& data, bool byParameter);

}  // namespace vld
