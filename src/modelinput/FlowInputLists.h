#pragma once

#include <string>
#include <vector>

#include "modelinput/AllowedParameter.h"

namespace vld {

struct Reporter;

// Appends the 1D boundaries of a case: each FLBO of the network file, in network order, whose entity in
// the boundary file is one of the six boundary kinds.
void GetFlowBoundaries(Reporter& messages, const std::string& networkFile, const std::string& boundaryFile,
                       std::vector<AllowedParameter>& list);

// Appends the laterals of a case: node laterals (FLNO), branch laterals (FLBR), then diffuse laterals
// (FLDI, one per branch named by the "ci" of the network's FLDI entities), each group in network order,
// whose entity in the lateral file is of a recognised kind.
void GetFlowLaterals(Reporter& messages, const std::string& networkFile, const std::string& lateralFile,
                     std::vector<AllowedParameter>& list);

}  // namespace vld
