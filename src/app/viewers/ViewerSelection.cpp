/*
 * Turns the job grid's selection into the job numbers the viewers show, and finds the folders
 * those viewers read from. MapViewerJob and SideViewJobs check each row or column against
 * jobCount, so what they return is 0 or a job from 1 to jobCount. JobLabels and JobStoreDir then
 * read the batch's per-job entries by that number without a range check of their own.
 */
#include "app/viewers/ViewerSelection.h"

#include <algorithm>

#include "base/EntityTokens.h"
#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "batch/BatchJobs.h"

namespace vld {

int MapViewerJob(const GridSelection& selection, bool flipped, int jobCount) {
    const int job = flipped ? selection.activeColumn : selection.activeRow;
    // Example: with 5 jobs, an active row of 0 (a header) or 6 gives 0, and row 3 gives 3.
    return job >= 1 && job <= jobCount ? job : 0;
}

std::vector<int> SideViewJobs(const GridSelection& selection, int jobCount) {
    std::vector<int> jobs;
    const auto take = [&](int job) {
        // The linear search keeps selection order and drops repeats, so overlapping blocks over
        // rows 2-4 and 3-5 give 2, 3, 4, 5.
        if (job >= 1 && job <= jobCount && std::find(jobs.begin(), jobs.end(), job) == jobs.end()) {
            jobs.push_back(job);
        }
    };
    for (const GridBlock& block : selection.blocks) {
        // Clamping the loop bounds skips header row 0 and rows beyond jobCount without visiting
        // them; a block whose top lies past jobCount adds nothing.
        for (int row = std::max(block.top, 1); row <= std::min(block.bottom, jobCount); ++row) {
            take(row);
        }
    }
    // The active row counts only when there is no block, so once something is selected an active
    // row outside every block is ignored.
    if (selection.blocks.empty()) {
        take(selection.activeRow);
    }
    return jobs;
}

std::vector<std::string> JobLabels(const BatchDefinition& batch, const std::vector<int>& jobs) {
    std::vector<std::string> labels;
    for (const int job : jobs) {
        std::string label(entity::TrimBlanks(batch.JobName[job]));
        if (label.empty() && jobs.size() > 1) {
            label = "Job " + std::to_string(job);
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

std::string JobStoreDir(const BatchDefinition& batch, int job) {
    std::string folder =
        batch.StoreDir[job].empty() ? DefaultStoreDir(batch.DataPath, job) : batch.StoreDir[job];
    MakeAbsolutePath(folder);
    return folder;
}

std::string SideViewPathsFolder(const std::string& projectDir, const std::string& maindir,
                                const std::string& currentDirectory) {
    if (!projectDir.empty()) {
        return JoinPath(projectDir, "fixed");
    }
    return maindir.empty() ? currentDirectory : maindir;
}

}  // namespace vld
