#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demosim/CaseInputFiles.h"
#include "demosim/FlowForcings.h"
#include "demosim/RainfallEvent.h"

namespace vld::demosim {

// The rainfall-runoff part of the demo model, read through the case description when it names
// "unpaved.3b" (the demo's own convention: the "ci" of an UNPV entity or of a DISC table names the
// calculation point it drains into).
//   unpaved area  UNPV with "ga" (m2), "sp" (a SEEP of unpaved.sep, "sp" in mm/day out of the area) and
//                 "sd" (an STDF of unpaved.sto, "ml" in mm kept on the land). Each hour the rain less the
//                 seepage fills the land; what exceeds "ml" runs off into the area's point.
//   industry      every DISC table of industry.tbl adds its values (m3/s) at its point; DEMD tables are
//                 read and take nothing.
// The storage an area starts with comes from startStorage (mm, by area id; 0 when absent). Without a
// network only the ids are read.
struct RainfallRunoffInputs {
    struct Area {
        std::string id;
        std::string seepage;  // the SEEP id
        std::string storage;  // the STDF id
    };
    std::vector<Area> areas;
    std::vector<std::string> discharges;  // DISC ids
    std::vector<std::string> demands;     // DEMD ids
    std::vector<NodeForcing> forcings;
};
RainfallRunoffInputs ReadRainfallRunoff(const CaseInputFiles& files, const DemoNetwork* network,
                                        const std::optional<RainfallEvent>& rain, Timestamp start,
                                        Timestamp end, const std::map<std::string, double>& startStorage);

}  // namespace vld::demosim
