#pragma once

namespace vld {

struct AppContext;
struct BatchDefinition;
class ResultFileObject;

// "Load user defined output": reads the saved outputs of the batch back into its output definitions
// and the job grid, through the window's own result-file object. True when every file was read and
// the results are marked present.
bool LoadUserDefinedOutput(AppContext& ctx, BatchDefinition& batch, ResultFileObject& results);

}  // namespace vld
