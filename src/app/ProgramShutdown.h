#pragma once

#include <functional>

namespace vld {

struct AppContext;

// Unload: asks to save a changed batch. Returns false when the user cancels, or answers Yes and the save
// does not happen (a cancelled Save As): the program goes on with the batch. The window asks the same
// before another batch replaces a changed one.
bool UnloadProgram(AppContext& ctx, bool changed, const std::function<bool()>& save);

// Termination after unload: clears the work directories when the batch asks for it (never those of a
// project that another run holds) and closes a diagnostics file that is still open.
void TerminateProgram(AppContext& ctx);

}  // namespace vld
