#pragma once

namespace vld {

struct AppContext;
struct BatchDefinition;

// Gives the case manager a fresh case description in its work directory, the current directory during a
// run: every existing file of the case's drawn tasks becomes a copy in the project's work directory
// (copied once however many lines name it), and output files whose directory is the "#" placeholder
// are sent there too. Jobs then rewrite those copies and never the base case. True when the description
// was written.
bool PrepareFiles(AppContext& ctx, const BatchDefinition& batch);

}  // namespace vld
