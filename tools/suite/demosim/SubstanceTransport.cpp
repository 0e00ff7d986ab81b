/*
 * Carries one substance through the demo network after the flow run, treating each point as a
 * well-mixed volume. The constructor ties each boundary item to a network point and keeps its
 * concentration table. Run replays the flow results step by step: positive inflow forcings bring
 * boundary concentration, reach flows carry point concentrations along, and water-level points are
 * held at their boundary value. WithSubstance appends the result as an extra parameter of the
 * point results.
 */
#include "demosim/SubstanceTransport.h"

#include <algorithm>
#include <cmath>

#include "base/EntityParser.h"
#include "entity/EntityFile.h"

namespace vld::demosim {

namespace {

// Each point's volume is its storage area times this depth.
constexpr double kMixingDepth = 2.0;     // m
// Caps inflow times substep over volume, which sets the substep count.
constexpr double kStableFraction = 0.5;  // of a point's volume renewed per internal step, at most

}  // namespace

// "Salinity" wins if any item has it. Otherwise the result is the first substance of the first
// item with any, in id order, and it is empty when there are none.
std::string SubstanceTransport::ChooseSubstance(const WaterQualityBoundaries& boundaries) {
    std::string first;
    for (const auto& [id, substances] : boundaries) {
        if (substances.count("Salinity") != 0) {
            return "Salinity";
        }
        if (first.empty() && !substances.empty()) {
            first = substances.begin()->first;
        }
    }
    return first;
}

SubstanceTransport::SubstanceTransport(const DemoNetwork& network, const WaterQualityBoundaries& boundaries,
                                       const std::string& substance, const std::string& connectionFile)
    : network_(network), sources_(network.Nodes().size()) {
    for (const auto& [id, substances] : boundaries) {
        const auto table = substances.find(substance);
        if (table == substances.end()) {
            continue;
        }
        // An id that is not a point is tried through the "ci" of its FLBO entity in the connection
        // file. A later item on the same point replaces the earlier table.
        int node = network.NodeIndex(id);
        if (node < 0) {
            node = network.NodeIndex(
                EntityParser::GetAttributeValue(EntityFile::FindEntity(connectionFile, "FLBO", id), "ci"));
        }
        if (node >= 0) {
            sources_[static_cast<std::size_t>(node)] = table->second;
        }
    }
}

double SubstanceTransport::Concentration(int node, Timestamp t) const {
    // Points without a source give 0. node must be a valid point index.
    const std::optional<TimeTable>& source = sources_[static_cast<std::size_t>(node)];
    return source ? source->ValueAt(t) : 0.0;
}

std::vector<std::vector<float>> SubstanceTransport::Run(const DemoModel::Results& results,
                                                        const std::vector<NodeForcing>& forcings) const {
    const std::vector<double> volumes = [&] {
        std::vector<double> areas = DemoModel::StorageAreas(network_);
        for (double& area : areas) {
            area *= kMixingDepth;
        }
        return areas;
    }();
    const std::size_t points = volumes.size();
    const std::vector<Timestamp>& times = results.points.times;
    // Points with a WaterLevel forcing take their concentration from the source table instead of
    // from mixing.
    std::vector<bool> held(points, false);
    for (const NodeForcing& forcing : forcings) {
        held[static_cast<std::size_t>(forcing.node)] =
            held[static_cast<std::size_t>(forcing.node)] || forcing.kind == NodeForcing::Kind::WaterLevel;
    }
    std::vector<double> c(points, 0.0);
    for (std::size_t p = 0; p < points; ++p) {
        // Every point starts at its boundary concentration at the first time, or 0 without one.
        c[p] = times.empty() ? 0.0 : Concentration(static_cast<int>(p), times.front());
    }
    std::vector<std::vector<float>> out(points, std::vector<float>(times.size(), 0.0f));
    for (std::size_t step = 0; step < times.size(); ++step) {
        if (step > 0) {
            const double seconds = static_cast<double>(times[step] - times[step - 1]);
            // Water entering each point, m3/s, and the substance it brings, m3/s times concentration.
            std::vector<double> inflow(points, 0.0);
            std::vector<double> load(points, 0.0);
            for (const NodeForcing& forcing : forcings) {
                const double q = forcing.share * forcing.values.ValueAt(times[step]);
                // Only positive inflows bring water and load, at the source concentration of their
                // point.
                if (forcing.kind == NodeForcing::Kind::Inflow && q > 0) {
                    inflow[static_cast<std::size_t>(forcing.node)] += q;
                    load[static_cast<std::size_t>(forcing.node)] +=
                        q * Concentration(forcing.node, times[step]);
                }
            }
            struct Flow {
                std::size_t from, to;
                double q;
            };
            std::vector<Flow> flows;  // per reach, from its upstream point
            for (std::size_t r = 0; r < network_.Reaches().size(); ++r) {
                // Flow is parameter 1 of the reach results, with 1-based indices. Its sign picks
                // the direction, so negative flow runs from reach.to to reach.from.
                const double q =
                    results.reaches.values.at(static_cast<int>(r) + 1, 1, static_cast<int>(step) + 1);
                const DemoNetwork::Reach& reach = network_.Reaches()[r];
                const std::size_t from = static_cast<std::size_t>(q >= 0 ? reach.from : reach.to);
                const std::size_t to = static_cast<std::size_t>(q >= 0 ? reach.to : reach.from);
                // The point's volume stays fixed, and in the update below it loses water at its
                // total inflow rate.
                inflow[to] += std::abs(q);
                flows.push_back({from, to, std::abs(q)});
            }
            double fastest = 0.0;
            for (std::size_t p = 0; p < points; ++p) {
                fastest = std::max(fastest, inflow[p] / volumes[p]);
            }
            // Substeps keep dt*inflow/volume at or below 0.5 at the fastest point: 3600 s with a
            // fastest rate of 0.001/s gives ceil(7.2) = 8 substeps of 450 s.
            const int substeps =
                std::max(1, static_cast<int>(std::ceil(seconds * fastest / kStableFraction)));
            const double dt = seconds / substeps;
            for (int sub = 0; sub < substeps; ++sub) {
                // Gains come from concentrations taken before any point is updated in this
                // substep, so the order of points does not matter.
                std::vector<double> gain = load;
                for (const Flow& flow : flows) {
                    gain[flow.to] += flow.q * c[flow.from];
                }
                for (std::size_t p = 0; p < points; ++p) {
                    c[p] = held[p] ? Concentration(static_cast<int>(p), times[step])
                                   : c[p] + dt * (gain[p] - inflow[p] * c[p]) / volumes[p];
                }
            }
        }
        // Step 0 stores the starting concentrations.
        for (std::size_t p = 0; p < points; ++p) {
            out[p][step] = static_cast<float>(c[p]);
        }
    }
    return out;
}

// Copies every parameter and adds the substance as the last one (1-based indices). concentrations
// must hold one row per location and one value per time.
ResultData WithSubstance(const ResultData& points, const std::string& substance,
                         const std::vector<std::vector<float>>& concentrations) {
    std::vector<std::string> parameters = points.parameters;
    parameters.push_back(substance);
    ResultData data(points.locations, parameters, points.times);
    const int count = static_cast<int>(points.parameters.size());
    for (int location = 1; location <= static_cast<int>(points.locations.size()); ++location) {
        for (int step = 1; step <= static_cast<int>(points.times.size()); ++step) {
            for (int parameter = 1; parameter <= count; ++parameter) {
                data.values.at(location, parameter, step) = points.values.at(location, parameter, step);
            }
            data.values.at(location, count + 1, step) =
                concentrations[static_cast<std::size_t>(location - 1)][static_cast<std::size_t>(step - 1)];
        }
    }
    return data;
}

}  // namespace vld::demosim
