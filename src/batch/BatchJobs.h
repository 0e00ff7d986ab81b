#pragma once

#include <string>

namespace vld {

struct AppContext;
struct BatchDefinition;

// Rebuilds the job lists as the full factorial of the classes of all parameter sets, the first set
// varying slowest; compacts the batch first when items were marked deleted. Called after every change
// of the parameter sets.
void GenerateJobs(AppContext& ctx, BatchDefinition& batch);

// The store folder both batch writers give a job whose folder is empty: DataPath + separator + "Job" +
// the job number as five digits, so job 7 gets the folder Job00007.
std::string DefaultStoreDir(const std::string& dataPath, int job);

}  // namespace vld
