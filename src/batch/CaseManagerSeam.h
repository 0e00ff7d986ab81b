#pragma once

#include <string>
#include <vector>

#include "casefiles/cCase.h"

namespace vld {

struct AppContext;
struct BatchDefinition;

// The two calls the batch loaders make into the case manager, kept in one place.

// The cases of a project in the order of its case list (LoadProjectCases).
std::vector<cCase> ProjectCaseList(AppContext& ctx, const std::string& projectDir);

// Derives the base case's directories and settings into the batch and, when a display text is given,
// writes the base-case description into it (ApplyBaseCase).
void ResolveBaseCase(AppContext& ctx, BatchDefinition& batch, std::string* baseCaseText);

}  // namespace vld
