#pragma once

namespace vld {

struct AppContext;
struct BatchDefinition;

// "Save user defined output": writes the collected outputs of the batch to their files.
bool SaveUserDefinedOutput(AppContext& ctx, BatchDefinition& batch);

}  // namespace vld
