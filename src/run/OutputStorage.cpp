/*
 * Keeps an output's collected values as a jobs x steps array, 1-based, with the times of its
 * longest series. PrepareJobRow grows the array while keeping what earlier jobs stored, and
 * StoredValue reads it back as missing outside the array.
 */
#include "run/OutputStorage.h"

#include <algorithm>

#include "batch/OutputDefinition.h"
#include "results/ValueBlock.h"

namespace vld {

namespace {

// The array resized to jobs x steps; entries it had keep their values, new ones are missing.
OutputValues Resized(const OutputValues& old, int jobs, int steps) {
    OutputValues values;
    values.Recreate(jobs, steps);
    for (int job = 1; job <= values.Jobs(); ++job) {
        for (int step = 1; step <= values.Steps(); ++step) {
            bool kept = job <= old.Jobs() && step <= old.Steps();
            values(job, step) = kept ? old(job, step) : kMissingValue;
        }
    }
    return values;
}

}  // namespace

void PrepareJobRow(OutputDefinition& output, int jobs, int job, const std::vector<Timestamp>& times) {
    const int steps = static_cast<int>(times.size());
    // A job number beyond the given count still gets a row: jobs 3 with job 5 gives 5 rows.
    jobs = std::max(jobs, job);
    if (job == 1) {
        output.Times = times;
        output.Values = Resized({}, jobs, steps);
    } else if (steps > output.Values.Steps() || jobs > output.Values.Jobs()) {
        if (steps > output.Values.Steps()) {
            output.Times = times;
        }
        output.Values = Resized(output.Values, std::max(jobs, output.Values.Jobs()),
                                std::max(steps, output.Values.Steps()));
    }
    // Only this job's own steps are cleared. Entries of its row past times.size() keep what they
    // held.
    for (int step = 1; step <= steps; ++step) {
        output.Values(job, step) = kMissingValue;
    }
}

float StoredValue(const OutputDefinition& output, int job, int step) {
    const OutputValues& values = output.Values;
    bool inside = job >= 1 && job <= values.Jobs() && step >= 1 && step <= values.Steps();
    return inside ? values(job, step) : kMissingValue;
}

}  // namespace vld
