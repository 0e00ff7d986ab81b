#pragma once

#include <string>
#include <vector>

#include "modelinput/AllowedParameter.h"

namespace vld {

struct Reporter;

// Appends the 2D boundaries of a case: points (D2PT), then lines (D2LI), each in network order, whose
// entity in the boundary file is a constant or own table of water level or discharge.
void GetOVLBoundaries(Reporter& messages, const std::string& networkFile, const std::string& boundaryFile,
                      std::vector<AllowedParameter>& list);

// Appends every initial-level point (D2IN) of the network file, in order, as ovlinitpoint.
void GetOVLInitPoints(Reporter& messages, const std::string& networkFile,
                      std::vector<AllowedParameter>& list);

}  // namespace vld
