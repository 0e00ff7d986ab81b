#pragma once

#include <string>

namespace vld {

struct JobUpdate;

// Lets the cross-section location of profile.dat use another definition of profile.def: the location's
// "di" becomes definitionId. Both must exist and the location must name a definition; nothing is written
// otherwise. False after a report.
bool WriteFlowProfileDat_UpdateProfileDefinition(JobUpdate& update, const std::string& profileDat,
                                                 const std::string& profileDef, const std::string& locationId,
                                                 const std::string& definitionId);

}  // namespace vld
