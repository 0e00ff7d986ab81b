#pragma once

namespace vld {

struct AppContext;
struct ProcessingActivities;

// Works through a list of pre- or post-processing activities in order: copy, destroy, move and run.
// A file operation that fails is reported and the list goes on. A run task whose diagnostics file
// holds error lines did not succeed: that is reported and the list stops there with false. True when
// the list was worked through.
bool RunProcessingActivities(AppContext& ctx, const ProcessingActivities& activities);

}  // namespace vld
