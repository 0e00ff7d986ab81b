#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modelinput/dams/LocationDimensions.h"
#include "pi/clsSeries.h"

namespace vld {

struct JobUpdate;

// The dike node of a dambreak as the network describes it.
struct DambreakNode {
    std::string id;
    float bedLevel = -100;
    std::string reachId;
    double distance = 0;  // along the reach
    double x = 0;
    double y = 0;
    double direction = 0;  // of the reach at the node, in degrees
    std::string objectType;
};

// The series of one dambreak node by role; null for a role the file does not give.
struct DambreakSeriesSet {
    clsSeries* activation = nullptr;
    const clsSeries* crest = nullptr;
    const clsSeries* width = nullptr;
};

// Breaks dikes at nodes of the 1D network for one job: from each node whose activation series breaks,
// a short new reach runs square to the river to a new node, with a weir whose crest stays closed until
// the breach and then drops. The new node connects to the 2D grid when it lies on an active cell and is a
// free outflow boundary otherwise. Every file is the job's held copy, so a second dambreak of the job
// sees the ids of the first.
class clsFlowDambreak {
  public:
    explicit clsFlowDambreak(JobUpdate& update);

    // Reads the series of the PI file (none when it does not exist); false with message when it cannot
    // be read.
    bool InitDambreaks(const std::string& piFile, std::string& message);
    // The series that take part.
    int Count() const { return count_; }
    // The number of dambreaks made by Run.
    int Created() const { return created_; }
    // Makes the dambreak of each node in order; false with message at the first that fails.
    bool Run(std::string& message);

    bool getSeries4Loc(const std::string& node, DambreakSeriesSet& series, std::string& message);
    bool CreateDambreak(const DambreakSeriesSet& series, std::string& message);
    bool GetNodeProperties(const std::string& node, DambreakNode& properties, std::string& message);
    bool AnalyseTimeSeries(clsSeries& activation, int& side, std::string& message);
    // Whether the new node lies on an active cell of the dike node's grid; cellSize comes in as that
    // grid's and goes out as 100 when the node is in no grid or not on an active cell.
    bool Get2DNodeProperties(const std::string& node, const std::string& gridId, double x, double y,
                             bool& activeCell, double& cellSize, std::string& message);
    bool CreateDamData(const std::string& weir, const DambreakSeriesSet& series, float bedLevel,
                       double cellSize, std::string& message);

  private:
    std::string WorkFile(const std::string& name) const;
    float BedLevel(const std::string& node);
    // Makes a new id from the clock and name, unique against network.obi, and writes its OBID entity.
    bool NewObject(const std::string& name, const std::string& objectType, std::string& id,
                   std::string& message);
    void WriteBranch(const DambreakNode& node, const std::string& newNode, const std::string& reach, double x,
                     double y, double length, double angle);
    bool WriteCrossSection(const DambreakNode& node, const std::string& reach, double length, double cellSize,
                           std::string& message);

    JobUpdate& update_;
    std::vector<clsSeries> series_;
    std::vector<std::size_t> takingPart_;  // into series_, in file order
    std::vector<std::string> nodes_;       // each once, in order of first appearance
    int count_ = 0;
    int created_ = 0;
    bool calcDimLooked_ = false;  // calcdim.his looked for: read once for all nodes
    std::string calcDimFile_;
    std::optional<LocationDimensions> calcDim_;
};

}  // namespace vld
