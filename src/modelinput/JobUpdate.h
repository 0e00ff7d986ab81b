#pragma once

#include <string>

#include "casefiles/PathUtilities.h"
#include "modelinput/ModelFileCache.h"

namespace vld {

struct AppContext;
struct BatchDefinition;
class JobNetwork;
class clsCMT;

// What the writers of one job's update share. Lives for one call of UpdateDataFilesForCurrentJob.
struct JobUpdate {
    AppContext& ctx;
    const BatchDefinition& batch;
    std::string workDir;  // the model input files lie here
    ModelFileCache& files;
    clsCMT* cmt = nullptr;          // the case manager, for the registry aliases
    JobNetwork* network = nullptr;  // the map tool's network, for dams and dambreaks
    bool networkChanged = false;    // a dam or dambreak writer changed the network

    std::string WorkFile(const std::string& name) const { return JoinPath(workDir, name); }
};

}  // namespace vld
