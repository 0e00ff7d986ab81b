#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/PathUtilities.h"
#include "casemanager/clsFileNames.h"
#include "entity/ModelFileCache.h"
#include "modelinput/dams/NetworkGridPoints.h"
#include "pi/GreenhouseConversion.h"

namespace vld {

struct Reporter;
class clsFileNames;
struct BatchDefinition;
class JobNetwork;
class NetworkBaseline;
class clsCMT;
struct RainEventData;
struct RRDefinitionLists;

// What the job input update uses of the program besides the batch.
struct JobInputSettings {
    const clsFileNames& FileNames;
    std::string Maindir;
    std::string DecimalSeparator = ".";  // the user's, for class values typed in the user's form
    bool RunFromTempDirWithoutCMT = false;
    // The rainfall-runoff lookups of the base case, filled before the first job that needs them.
    const RRDefinitionLists* RRLists = nullptr;
    GreenhouseFiles Greenhouse{};  // as the program ini names them
    // Makes the map tool's network of a job's work directory; without it a changed network cannot be saved.
    std::function<std::unique_ptr<JobNetwork>(Reporter& messages, const std::string& workDir)>
        CreateNetwork{};
    // The network files as prepared for the run, kept at its first job that can change the network and
    // put back before each later one; none: each job starts from the files as they are.
    NetworkBaseline* KeptNetwork = nullptr;
    // The local time the ids of new network objects are made from; tests fix it.
    std::function<Timestamp()> Now = LocalNow;
};

// What the writers of one job's update share. Lives for one call of UpdateDataFilesForCurrentJob.
struct JobUpdate {
    Reporter& messages;
    const JobInputSettings& settings;
    const BatchDefinition& batch;
    std::string workDir;  // the model input files lie here
    ModelFileCache& files;
    clsCMT* cmt = nullptr;               // the case manager, for the registry aliases
    JobNetwork* network = nullptr;       // the map tool's network, for dams and dambreaks
    bool networkChanged = false;         // a dam or dambreak writer changed the network
    RainEventData* rainEvent = nullptr;  // the event converted for this job: it gives the run's period

    // The grid points of network.gr as the job's files hold it, indexed once for all dams and dambreaks.
    std::optional<NetworkGridPoints> gridPoints = std::nullopt;

    std::string WorkFile(const std::string& name) const { return JoinPath(workDir, name); }
    const NetworkGridPoints& GridPoints();
    // Writes the held files (see ModelFileCache::Flush) and lets go of what was read from them: whatever
    // runs next may change the files on disk.
    bool FlushFiles(std::string& error);
};

}  // namespace vld
