#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demosim/DemoNetwork.h"
#include "demosim/FlowForcings.h"
#include "demosim/RainfallEvent.h"
#include "results/ResultData.h"

namespace vld::demosim {

// A small storage model of the network. Each calculation point stores water over 20 m of width along
// half of every reach it ends; a reach carries water from its higher end to its lower one in proportion
// to the level difference and inversely to its length; rain falls on 100 ha per calculation point.
// Water-level boundaries hold their point's level; discharge boundaries and laterals add to their points.
// A weir on a reach lets water pass only above its crest: the reach carries it as if neither end stood
// lower than the crest.
class DemoModel {
  public:
    struct Results {
        ResultData points;   // "Water level" (m) and "Discharge" (m3/s) per calculation point
        ResultData reaches;  // "Discharge" (m3/s) per reach
    };

    struct Weir {
        int reach = 0;
        TimeTable crest;  // m
    };

    DemoModel(const DemoNetwork& network, std::vector<NodeForcing> forcings,
              std::optional<RainfallEvent> rain, std::vector<Weir> weirs = {});

    // The levels (m) of the points a restart lists, by point id, in place of the model's own start.
    void StartFrom(std::map<std::string, double> levels) { restartLevels_ = std::move(levels); }

    // Every hour from start to end, start included; at most 100,000 hours.
    Results Run(Timestamp start, Timestamp end);

    // The storage area of every point, m2.
    static std::vector<double> StorageAreas(const DemoNetwork& network);

  private:
    void HoldBoundaryLevels(Timestamp t);
    void SetCrests(Timestamp t);
    void SetInitialLevels(Timestamp start);
    void Advance(Timestamp t, double seconds);
    double ReachFlow(std::size_t reach) const;
    void Record(Results& results, int step) const;

    const DemoNetwork& network_;
    std::vector<NodeForcing> forcings_;
    std::optional<RainfallEvent> rain_;
    std::vector<Weir> weirs_;
    std::vector<double> crests_;        // m per reach; NaN without a weir
    std::vector<double> areas_;         // m2 per point
    std::vector<double> conductances_;  // m2/s per reach
    std::vector<double> levels_;        // m per point
    std::vector<bool> held_;            // the point's level is a boundary's
    std::map<std::string, double> restartLevels_;
};

}  // namespace vld::demosim
