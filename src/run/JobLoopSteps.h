#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace vld {

struct AppContext;
struct BatchDefinition;
struct MapStack;
struct StateDefinition;

// What the job loop calls in the subsystems around it. A step left empty is skipped: a job then keeps
// the input files it has, collects nothing, or exports nothing.
struct JobLoopSteps {
    // Rewrites the work directory's input files to the classes of a job (numbered from 1).
    std::function<bool(AppContext&, BatchDefinition&, int job)> UpdateDataFilesForCurrentJob;
    // Collects a job's user-defined outputs from the result files.
    std::function<bool(AppContext&, BatchDefinition&, int job)> GetAndStoreResults;
    // The PI exports after the loop.
    std::function<bool(AppContext&, const std::string& file, Timestamp stateTime,
                       const std::vector<StateDefinition>& states)>
        WriteXMLStateFile;
    // The profile output's 1-based position in the batch.
    std::function<bool(AppContext&, const BatchDefinition&, int profileOutput)> CreateLongProfile;
    std::function<bool(AppContext&, const MapStack&, const BatchDefinition&)> CreateMapStack;
};

// The steps of this build.
JobLoopSteps DefaultJobLoopSteps();

}  // namespace vld
