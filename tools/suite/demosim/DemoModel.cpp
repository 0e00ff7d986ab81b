/*
 * An explicit storage model. The constructor takes storage areas per point and conductances per
 * reach from the network. Run builds the hourly output times and picks enough substeps per hour to
 * keep the explicit update stable. It then sets the starting levels and, each hour, advances the
 * substeps and records levels and flows. Each substep refreshes the weir crests and sums rain,
 * forcings and reach flows into a net inflow per point. Free points rise by volume over area, and
 * boundary points are reset. ReachFlow reads crests_ and levels_, so SetCrests must run first.
 */
#include "demosim/DemoModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vld::demosim {

namespace {

constexpr double kStorageWidth = 20.0;     // m
constexpr double kSmallestArea = 1000.0;   // m2, also for a point that ends no reach
// Divided by the reach length: a 1000 m reach gets 80 m2/s, so 1 m of level difference passes 80
// m3/s.
constexpr double kConductance = 80000.0;   // m3/s per m of level difference, times metres of reach
constexpr double kCatchmentArea = 1.0e6;   // m2 of rain per point
constexpr double kFloodplainArea = 2.0e6;  // m2 behind a point that opens onto the floodplain
constexpr int kOutputStep = 3600;          // s
constexpr Timestamp kMostOutputSteps = 100000;
constexpr double kStableFraction = 0.4;  // of the fastest point's emptying time, for the internal step

}  // namespace

DemoModel::DemoModel(const DemoNetwork& network, std::vector<NodeForcing> forcings,
                     std::optional<RainfallEvent> rain, std::vector<Weir> weirs)
    : network_(network),
      forcings_(std::move(forcings)),
      rain_(std::move(rain)),
      weirs_(std::move(weirs)),
      crests_(network.Reaches().size(), std::numeric_limits<double>::quiet_NaN()),
      areas_(StorageAreas(network)),
      levels_(network.Nodes().size(), 0.0),
      held_(network.Nodes().size(), false) {
    // DemoNetwork keeps every length at least 1 m, which bounds this quotient.
    for (const DemoNetwork::Reach& reach : network.Reaches()) {
        conductances_.push_back(kConductance / reach.length);
    }
}

std::vector<double> DemoModel::StorageAreas(const DemoNetwork& network) {
    std::vector<double> areas(network.Nodes().size(), 0.0);
    for (const DemoNetwork::Reach& reach : network.Reaches()) {
        // Each end gets half of the reach's 20 m-wide strip, so a 1000 m reach adds 10,000 m2 to
        // both of its points.
        areas[reach.from] += kStorageWidth * reach.length / 2;
        areas[reach.to] += kStorageWidth * reach.length / 2;
    }
    for (std::size_t point = 0; point < areas.size(); ++point) {
        // A floodplain point takes the fixed 2e6 m2 in place of its reach share. Other points get
        // at least 1000 m2, so a point that ends no reach still has a nonzero area.
        areas[point] = network.OpensOntoFloodplain(static_cast<int>(point))
                           ? kFloodplainArea
                           : std::max(areas[point], kSmallestArea);
    }
    return areas;
}

DemoModel::Results DemoModel::Run(Timestamp start, Timestamp end) {
    // Example: start to end of 7200 s gives 3 outputs at 0, 3600 and 7200 s. Integer division
    // drops a partial last hour, and an end before the start still gives one output.
    const Timestamp steps = std::clamp<Timestamp>((end - start) / kOutputStep + 1, 1, kMostOutputSteps);
    std::vector<Timestamp> times;
    for (Timestamp step = 0; step < steps; ++step) {
        times.push_back(start + step * kOutputStep);
    }
    std::vector<std::string> reachIds;
    for (const DemoNetwork::Reach& reach : network_.Reaches()) {
        reachIds.push_back(reach.id);
    }
    Results results{ResultData(network_.Nodes(), {"Water level", "Discharge"}, times),
                    ResultData(reachIds, {"Discharge"}, times)};

    // Explicit steps stay stable while no point can pass on more than a fraction of its water per step.
    std::vector<double> drain(areas_.size(), 0.0);
    // drain is a point's total conductance: the outflow per metre its level stands above all its
    // neighbours.
    for (std::size_t r = 0; r < network_.Reaches().size(); ++r) {
        drain[network_.Reaches()[r].from] += conductances_[r];
        drain[network_.Reaches()[r].to] += conductances_[r];
    }
    double internalStep = kOutputStep;
    for (std::size_t point = 0; point < areas_.size(); ++point) {
        if (drain[point] > 0) {
            // Example: a point of 10,000 m2 on one 1000 m reach (80 m2/s) allows 0.4 * 10000 / 80
            // = 50 s, which gives ceil(3600 / 50) = 72 substeps an hour.
            internalStep = std::min(internalStep, kStableFraction * areas_[point] / drain[point]);
        }
    }
    // internalStep starts at a full hour and only shrinks, so there is always at least one
    // substep.
    const int substeps = static_cast<int>(std::ceil(kOutputStep / internalStep));

    SetInitialLevels(start);
    // Output column 1 holds the starting state. Column k holds times[k-1], which the last substep
    // of hour k-1 reaches exactly, since sub * seconds then equals 3600.
    Record(results, 1);
    for (int step = 2; step <= static_cast<int>(steps); ++step) {
        for (int sub = 1; sub <= substeps; ++sub) {
            const double seconds = static_cast<double>(kOutputStep) / substeps;
            Advance(times[step - 2] + static_cast<Timestamp>(sub * seconds), seconds);
        }
        Record(results, step);
    }
    return results;
}

void DemoModel::HoldBoundaryLevels(Timestamp t) {
    for (const NodeForcing& forcing : forcings_) {
        if (forcing.kind == NodeForcing::Kind::WaterLevel) {
            levels_[forcing.node] = forcing.values.ValueAt(t);
            held_[forcing.node] = true;
        }
    }
}

// Two weirs on one reach: the higher crest holds the water.
void DemoModel::SetCrests(Timestamp t) {
    // Reset to NaN each time, so a reach without a weir flows freely.
    std::fill(crests_.begin(), crests_.end(), std::numeric_limits<double>::quiet_NaN());
    for (const Weir& weir : weirs_) {
        double& crest = crests_[static_cast<std::size_t>(weir.reach)];
        crest = std::isnan(crest) ? weir.crest.ValueAt(t) : std::max(crest, weir.crest.ValueAt(t));
    }
}

// The free points start level with the mean of the boundary levels, so a run starts at rest.
void DemoModel::SetInitialLevels(Timestamp start) {
    SetCrests(start);
    // Boundary levels are applied first so that their mean can seed the free points.
    HoldBoundaryLevels(start);
    double sum = 0.0;
    int count = 0;
    for (std::size_t point = 0; point < levels_.size(); ++point) {
        if (held_[point]) {
            sum += levels_[point];
            ++count;
        }
    }
    for (std::size_t point = 0; point < levels_.size(); ++point) {
        if (!held_[point]) {
            // A restart level for the point's id comes first, then the mean of the held levels,
            // then 0. Example: boundaries at 1.0 and 3.0 m start every other point at 2.0 m.
            const auto restart = restartLevels_.find(network_.Nodes()[point]);
            levels_[point] = restart != restartLevels_.end() ? restart->second
                             : count > 0                     ? sum / count
                                                             : 0.0;
        }
    }
}

void DemoModel::Advance(Timestamp t, double seconds) {
    SetCrests(t);
    // Every point gets the same rain inflow, intensity times 1e6 m2. Held points get it too, but
    // their level is set again afterwards.
    std::vector<double> inflow(levels_.size(), rain_ ? rain_->IntensityAt(t) * kCatchmentArea : 0.0);
    for (const NodeForcing& forcing : forcings_) {
        if (forcing.kind == NodeForcing::Kind::Inflow) {
            inflow[forcing.node] += forcing.share * forcing.values.ValueAt(t);
        }
    }
    for (std::size_t r = 0; r < network_.Reaches().size(); ++r) {
        const double flow = ReachFlow(r);
        inflow[network_.Reaches()[r].from] -= flow;
        // A positive flow runs from `from` to `to`, so what one end loses the other gains and the
        // reach conserves water.
        inflow[network_.Reaches()[r].to] += flow;
    }
    for (std::size_t point = 0; point < levels_.size(); ++point) {
        if (!held_[point]) {
            // Example: a net 80 m3/s into 10,000 m2 for 50 s raises the level by 0.4 m.
            levels_[point] += seconds * inflow[point] / areas_[point];
        }
    }
    // Held points were not moved above; here they take their boundary value at t.
    HoldBoundaryLevels(t);
}

double DemoModel::ReachFlow(std::size_t reach) const {
    const DemoNetwork::Reach& r = network_.Reaches()[reach];
    const double crest = crests_[reach];
    if (std::isnan(crest)) {
        return conductances_[reach] * (levels_[r.from] - levels_[r.to]);
    }
    // An end below the crest counts as standing at the crest. Example: levels 2.0 and 0.5 m with a
    // 1.5 m crest on a 1000 m reach give 80 * (2.0 - 1.5) = 40 m3/s. Two ends both below the crest
    // give no flow.
    return conductances_[reach] * (std::max(levels_[r.from], crest) - std::max(levels_[r.to], crest));
}

// A point's discharge is the mean flow of the reaches it ends, counted along each reach's direction.
void DemoModel::Record(Results& results, int step) const {
    std::vector<double> flowSum(levels_.size(), 0.0);
    std::vector<int> reachCount(levels_.size(), 0);
    for (std::size_t r = 0; r < network_.Reaches().size(); ++r) {
        const double flow = ReachFlow(r);
        // ResultData counts locations, parameters and steps from 1, so reach r is written at
        // location r + 1.
        results.reaches.values.at(static_cast<int>(r) + 1, 1, step) = static_cast<float>(flow);
        // The signed flow goes to both ends. On a chain, a middle point gets the mean of its
        // upstream and downstream flows.
        for (const int point : {network_.Reaches()[r].from, network_.Reaches()[r].to}) {
            flowSum[point] += flow;
            ++reachCount[point];
        }
    }
    for (std::size_t point = 0; point < levels_.size(); ++point) {
        const int location = static_cast<int>(point) + 1;
        results.points.values.at(location, 1, step) = static_cast<float>(levels_[point]);
        // A point that ends no reach records a discharge of 0.
        results.points.values.at(location, 2, step) =
            static_cast<float>(reachCount[point] > 0 ? flowSum[point] / reachCount[point] : 0.0);
    }
}

}  // namespace vld::demosim
