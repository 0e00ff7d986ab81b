/*
 * Turns the parameter sets of a batch into jobs: one job for each combination of class indices
 * across all sets, with the per-job grids sized to match. GenerateJobs compacts deleted items
 * first, counts the jobs, recreates the grids and then fills the class index rows. Any failure is
 * reported, not thrown.
 */
#include "batch/BatchJobs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/Failure.h"
#include "batch/BatchDefinition.h"
#include "platform/PathStyle.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

std::int32_t CountJobs(const BatchDefinition& batch) {
    // The product of the class counts, kept in 64 bits and checked after each factor: sets of 2, 3
    // and 4 classes give 24 jobs. A negative count counts as 0, and no sets at all gives 1.
    std::int64_t jobs = 1;
    for (const ParameterSet& set : batch.Parameters) {
        jobs *= std::max<std::int32_t>(set.NumberOfClasses, 0);
        if (jobs > std::numeric_limits<std::int32_t>::max()) {
            throw Failure(6, "Overflow");
        }
    }
    return static_cast<std::int32_t>(jobs);
}

// Counts through the class combinations like an odometer whose last wheel turns fastest.
void FillClassIndices(BatchDefinition& batch) {
    const int sets = batch.NumberOfParameters();
    if (sets == 0) {
        return;
    }
    std::vector<std::int32_t> combination(static_cast<std::size_t>(sets), 1);
    // With class counts 2 and 3 the rows run 1 1, 1 2, 1 3, 2 1, 2 2, 2 3; when every wheel wraps,
    // counting starts again at all ones.
    for (int job = 1; job <= batch.NumberOfJobs; ++job) {
        std::copy(combination.begin(), combination.end(), batch.JobClassIndex.Row(job));
        for (int set = sets - 1; set >= 0; --set) {
            auto& wheel = combination[static_cast<std::size_t>(set)];
            if (wheel < batch.Parameters[static_cast<std::size_t>(set)].NumberOfClasses) {
                ++wheel;
                break;
            }
            wheel = 1;
        }
    }
}

}  // namespace

std::string DefaultStoreDir(const std::string& dataPath, int job) {
    std::string digits = std::to_string(job);
    // Pads to at least five digits: job 7 gives Job00007, while job 123456 stays Job123456.
    digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
    return dataPath + PathStyle::Native().separator + "Job" + digits;
}

void ClearBatchDataStructure(BatchDefinition& batch) {
    std::erase_if(batch.Parameters, [](const ParameterSet& set) { return set.Deleted; });
    std::erase_if(batch.Outputs, [](const OutputDefinition& output) { return output.Deleted; });
    batch.ItemsDeleted = false;
}

void GenerateJobs(Reporter& messages, BatchDefinition& batch, const CompactBatch& compact) {
    try {
        if (batch.ItemsDeleted) {
            compact(batch);
        }
        batch.NumberOfJobs = CountJobs(batch);
        // At least one column, so a batch without parameter sets still gets a grid with a row per
        // job.
        batch.JobClassIndex.Recreate(batch.NumberOfJobs, std::max(batch.NumberOfParameters(), 1));
        batch.StoreDir.Recreate(batch.NumberOfJobs);
        batch.JobName.Resize(batch.NumberOfJobs);
        for (OutputDefinition& output : batch.Outputs) {
            // Each output gets one value per job.
            output.Values.Recreate(batch.NumberOfJobs, 1);
        }
        FillClassIndices(batch);
    } catch (...) {
        ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "GenerateJobs of Module mod_Batch"),
                      MsgBox::Information, "", Level::Info, true);
    }
}

}  // namespace vld
