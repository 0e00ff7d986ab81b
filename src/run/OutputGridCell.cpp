/*
 * Places text in the main window's job grid at the cell of a job and output, and formats collected
 * float values for it.
 */
#include "run/OutputGridCell.h"

#include <array>
#include <charconv>
#include <utility>

#include "run/AppContext.h"

namespace vld {

void ShowOutputGridCell(AppContext& ctx, const BatchDefinition& batch, int job, int output,
                        const std::string& text) {
    int subParameters = 0;
    for (const ParameterSet& set : batch.Parameters) {
        subParameters += set.NumberOfSubPar();
    }
    int row = job;
    // For example, sets of 3 and 2 sub-parameters and output 1 give column 5 + 1 + 1 = 7.
    int column = subParameters + 1 + output;
    if (ctx.Environment.ShowTablesFlipped) {
        std::swap(row, column);
    }
    ctx.Observer->GridCellText(row, column, text);
}

std::string GridValueText(float value) {
    std::array<char, 32> text{};
    // to_chars without a precision writes the shortest text that reads back to the same float; 32
    // characters hold any float.
    auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

}  // namespace vld
