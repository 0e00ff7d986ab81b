#pragma once

#include <functional>

namespace vld {

struct AppContext;

// Unload: asks to save a changed batch. Returns false when the user cancels (the program goes on).
bool UnloadProgram(AppContext& ctx, bool changed, const std::function<void()>& save);

// Termination after unload: clears the work directories when the batch asks for it (never those of a
// project that another run holds) and closes a diagnostics file that is still open.
void TerminateProgram(AppContext& ctx);

}  // namespace vld
