#pragma once

#include <functional>
#include <string>

namespace vld {

struct Reporter;
struct BatchDefinition;

// Drops the parameter sets and outputs marked deleted and renumbers the others, in memory: the batch
// becomes what a rewrite and reload of its file would give, while the user's file is left to Save.
void ClearBatchDataStructure(BatchDefinition& batch);

// Drops the parameter sets and outputs marked deleted and renumbers the others, as a rewrite and reload
// of the batch file does.
using CompactBatch = std::function<void(BatchDefinition&)>;

// Rebuilds the job lists as the full factorial of the classes of all parameter sets, the first set
// varying slowest; compacts the batch first when items were marked deleted. Called after every change
// of the parameter sets.
void GenerateJobs(Reporter& messages, BatchDefinition& batch, const CompactBatch& compact);

// The store folder both batch writers give a job whose folder is empty: DataPath + separator + "Job" +
// the job number as five digits, so job 7 gets the folder Job00007.
std::string DefaultStoreDir(const std::string& dataPath, int job);

}  // namespace vld
