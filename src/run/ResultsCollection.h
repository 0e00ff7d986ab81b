#pragma once

namespace vld {

struct AppContext;
struct BatchDefinition;

// Collects the user-defined outputs of one job (numbered from 1) from the simulation's result files
// into the output definitions. False when an unexpected error cancelled the collection.
bool GetAndStoreResults(AppContext& ctx, BatchDefinition& batch, int job);

}  // namespace vld
