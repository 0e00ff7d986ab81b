#pragma once

#include <string>
#include <vector>

#include "batch/OutputDefinition.h"

namespace vld {

struct AppContext;

// Fills each adapter output file of the batch from the result file its row of the [Output Options]
// table names in the work directory the simulation wrote it to. A missing result file or a request
// that cannot be filled is reported and the next file is done. False only after an unexpected error.
bool ReadOutputDefFiles(AppContext& ctx, const std::vector<XmlOutputFile>& files,
                        const std::string& workDirectory);

// Rewrites the PI file, which lists the wanted series by location and parameter id, with their values
// from the result file (whose path gets the native separators). True when the file was rewritten or
// lists no series.
bool FillXmlOutputfileFromHisFile(AppContext& ctx, const std::string& piFile, std::string& resultFile);

}  // namespace vld
