#pragma once

#include <string>

namespace vld {

struct AppContext;
struct BatchDefinition;

// Shows text in the job grid cell of output (1-based) and job: row job, column S + 1 + output, where
// S is the number of sub-parameter columns in front of the outputs; rows and columns swap when the
// tables are shown flipped.
void ShowOutputGridCell(AppContext& ctx, const BatchDefinition& batch, int job, int output,
                        const std::string& text);

// A collected value as the grid shows it: the shortest text that reads back as the same number.
std::string GridValueText(float value);

}  // namespace vld
