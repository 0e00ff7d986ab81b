#pragma once

#include <string>

namespace vld {

struct AppContext;

// The file-name part (name and extension) of the " File" entry of row (1-based) of the [Output
// Options] table. A row outside the table reports that the program ini is out of date and gives an
// empty text.
std::string OutputOptionFileName(AppContext& ctx, int row);

// The result file of row of the [Output Options] table in the base case directory; empty (after the
// report) for a row outside the table.
std::string GetHisFileName(AppContext& ctx, int row);

}  // namespace vld
