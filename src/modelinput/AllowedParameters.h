#pragma once

#include <vector>

#include "modelinput/AllowedParameter.h"

namespace vld {

struct Reporter;
class clsFileNames;
struct BatchDefinition;
struct RRDefinitionLists;

// Fills list anew with what the base case (the batch's CaseDir) lets a sub-parameter vary, by the modules
// it uses: "Rainfall File" first, then the rainfall-runoff inputs, the 1D flow inputs (restart, wind,
// boundaries, laterals), real-time control, the 2D overland inputs (restart, boundaries, initial points)
// and the water-quality inputs, each group in the order of its model files. The rainfall-runoff lookups
// are filled anew on the way.
void GetAllowedParameters(Reporter& messages, const clsFileNames& names, const BatchDefinition& batch,
                          std::vector<AllowedParameter>& list, RRDefinitionLists& rrLists);

}  // namespace vld
