#pragma once

#include <string>
#include <vector>

#include "demosim/DemoNetwork.h"
#include "demosim/TimeTable.h"

namespace vld::demosim {

// An input that drives one calculation point.
struct NodeForcing {
    enum class Kind { WaterLevel, Inflow };
    Kind kind = Kind::Inflow;
    int node = 0;
    double share =
        1.0;           // the part of the inflow that reaches this node: a lateral on a reach feeds both ends
    TimeTable values;  // metres, or cubic metres per second
};

// Where the flow inputs of a case lie.
struct CaseFlowFiles {
    std::string boundaries;   // FLBO entities
    std::string laterals;     // FLNO, FLBR and FLDI entities
    std::string tables;       // BTBL reference tables
    std::string connections;  // network entities, whose "ci" names the node or reach of an input
};

// The boundaries (constant, own table or reference table; water level or discharge) and laterals
// (constant, own table or reference table; on a node, on a reach, or diffuse along a reach in cubic metres
// per second per metre) that act on
// the network. Inputs of another kind, or on no node or reach of the network, are left out.
std::vector<NodeForcing> ReadFlowForcings(const CaseFlowFiles& files, const DemoNetwork& network);

}  // namespace vld::demosim
