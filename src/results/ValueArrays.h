#pragma once

#include <string>
#include <vector>

#include "results/ValueBlock.h"

namespace vld {

struct Reporter;

// A value block of the given dimensions with every entry missing (-999.99). False, after the report,
// when it cannot be made (negative dimensions, no memory).
bool InitValuesArray(Reporter& messages, ValueBlock& values, int locations, int parameters, int times);

// The 1-based position of the first text equal to text without regard to letter case; -1 when it is
// absent or the list is empty.
int GetItemFromStringArray(const std::vector<std::string>& texts, const std::string& text);

}  // namespace vld
