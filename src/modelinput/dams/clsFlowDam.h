#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modelinput/dams/LocationDimensions.h"
#include "pi/clsSeries.h"

namespace vld {

struct JobUpdate;

// Places temporary dams in a job's 1D network: for every series of a PI file, a weir with a
// time-controlled crest in the middle of the reach segment named by the series' location id, its crest
// the segment's bed level plus the series' values. Works on the job's held files, so the dams of one
// file, and of later sub-parameters of the job, see each other's ids; network.gr and reachdim.his are
// read once for all dams of the file.
class clsFlowDam {
  public:
    clsFlowDam(JobUpdate& update, std::string caseDir);

    // Reads the PI file; true also when it does not exist (no dams then). Every series holding a value
    // that is not missing is a dam.
    bool InitDams(const std::string& piFile, std::string& message);
    int Count() const { return static_cast<int>(dams_.size()); }
    // Creates the dams in order; false at the first that fails.
    bool Run(std::string& message);

    struct ReachSegProperties {
        std::string reachId;
        std::string upstreamPoint;
        double upstreamDistance = 0;
        std::string downstreamPoint;
        double downstreamDistance = 0;
        float bedLevel = -100;
        float width = 10;
    };
    bool GetReachSegProperties(const std::string& segmentId, ReachSegProperties& properties,
                               std::string& message);
    bool CreateDam(const clsSeries& series, std::string& message);

  private:
    // The reachdim.his of the work or case directory; null when there is none.
    const LocationDimensions* Dimensions(std::string& file);
    // Takes the bed level and width of the segment from reachdim.his; false when it has no levels.
    bool ReadDimensions(const std::string& segmentId, ReachSegProperties& properties, std::string& file);

    JobUpdate& update_;
    std::string caseDir_;
    std::vector<clsSeries> series_;
    std::vector<std::size_t> dams_;                                // the series that are dams
    std::optional<std::optional<LocationDimensions>> dimensions_;  // looked for once
    std::string dimensionsFile_;
};

// Adds the dams of the PI file to the job's network; networkChanged becomes true when at least one was
// created. False, after the messages, when the file cannot be read or a dam cannot be created.
bool WriteFlowDamConstruction(JobUpdate& update, const std::string& caseDir, const std::string& piFile,
                              bool& networkChanged);

}  // namespace vld
