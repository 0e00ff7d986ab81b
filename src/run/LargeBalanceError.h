#pragma once

namespace vld {

struct AppContext;
struct ShellTask;

// With [General] logLargeBalanceErrorAsWarning set, a simulation's large balance error (return code 910
// or 102) is a success: its message (or "Large balance error in model") becomes a warning line and the
// code 0. False only after an unexpected failure.
bool CheckRtnCodeOnLargeBalanceError(AppContext& ctx, ShellTask& task);

}  // namespace vld
