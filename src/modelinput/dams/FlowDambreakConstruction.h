#pragma once

#include <string>

namespace vld {

struct JobUpdate;

// Breaks the dikes the PI file names (both dambreak sub-parameter types) in the job's network files and
// marks the network changed when at least one dambreak was made. A file without taking-part series
// changes nothing and succeeds. False after a report when a dambreak cannot be made; the ones made before
// stay in the files.
bool WriteFlowDambreakConstruction(JobUpdate& update, const std::string& piFile);

}  // namespace vld
