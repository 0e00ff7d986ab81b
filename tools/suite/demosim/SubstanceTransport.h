#pragma once

#include <optional>
#include <string>
#include <vector>

#include "demosim/DemoModel.h"
#include "demosim/MeteoInputs.h"

namespace vld::demosim {

// A conservative substance carried from the water-quality boundaries to the calculation points with the
// discharges of a run. Each point is a well-mixed volume (its storage area, 2 m deep). Water from a
// point upstream brings that point's concentration; a boundary or lateral inflow at a point whose
// network boundary has an absolute-time table of the substance brings that concentration, any other
// inflow none; a point whose level a boundary holds takes its boundary's concentration (none without).
class SubstanceTransport {
  public:
    // substance: "Salinity" when a boundary has it, else the first substance found; empty for none.
    static std::string ChooseSubstance(const WaterQualityBoundaries& boundaries);

    // The boundary tables of the substance by calculation point; ids are nodes themselves or network
    // boundaries (FLBO) whose "ci" names one.
    SubstanceTransport(const DemoNetwork& network, const WaterQualityBoundaries& boundaries,
                       const std::string& substance, const std::string& connectionFile);

    // The concentration per point (index) and output step of the run's results.
    std::vector<std::vector<float>> Run(const DemoModel::Results& results,
                                        const std::vector<NodeForcing>& forcings) const;

  private:
    double Concentration(int node, Timestamp t) const;

    const DemoNetwork& network_;
    std::vector<std::optional<TimeTable>> sources_;  // per point; none without a table
};

// The points' results with the substance as a further parameter.
ResultData WithSubstance(const ResultData& points, const std::string& substance,
                         const std::vector<std::vector<float>>& concentrations);

}  // namespace vld::demosim
