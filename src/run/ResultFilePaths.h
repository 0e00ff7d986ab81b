#pragma once

#include <string>
#include <vector>

namespace vld {

struct AppContext;
struct OutputDefinition;
struct OutputOption;

// The file-name part (name and extension) of the " File" entry of row (1-based) of the [Output
// Options] table. A row outside the table reports that the program ini is out of date and gives an
// empty text.
std::string OutputOptionFileName(AppContext& ctx, int row);

// The result file of row of the [Output Options] table in the base case directory; empty (after the
// report) for a row outside the table.
std::string GetHisFileName(AppContext& ctx, int row);

// The path, without extension, of an output's own files in the data path: its export location as a
// safe file name, so a location such as "../x" still lands in the data path.
std::string OutputFileStem(const std::string& dataPath, const OutputDefinition& output);

// The result file of an [Output Options] row in the work directory of a run.
std::string WorkResultFile(const std::string& workDirectory, const OutputOption& option);

// The result files the outputs that are not deleted read in the work directory, each once; a row
// outside the [Output Options] table names none.
std::vector<std::string> WorkResultFiles(const std::string& workDirectory,
                                         const std::vector<OutputOption>& options,
                                         const std::vector<OutputDefinition>& outputs);

}  // namespace vld
