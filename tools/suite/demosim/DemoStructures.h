#pragma once

#include <string>
#include <vector>

#include "demosim/DemoNetwork.h"
#include "demosim/TimeTable.h"

namespace vld::demosim {

// Where the structures of a case lie: network.st places them (STRU with the reach "ci" and the distance
// "lc" along it), struct.dat gives their controllers ("cj", the first value), control.def the
// controllers (CNTL with their kind "ct" and table).
struct CaseStructureFiles {
    std::string network;
    std::string data;
    std::string controllers;
};

// A structure of the network with its controller, as far as the demo looks at it.
struct DemoStructure {
    std::string id;
    int reach = -1;       // of the network; -1 when its "ci" names no reach
    double location = 0;  // metres along the reach
    std::string controller;
    int controllerKind = -1;  // "ct": 0 time controller, 1 hydraulic, 2 interval, 3 PID; -1 without one
    TimeTable table;          // the controller's table: the crest of a time-controlled weir
};

// The structures of network.st in file order. Missing files give none; a structure without data or
// controller has none.
std::vector<DemoStructure> ReadStructures(const CaseStructureFiles& files, const DemoNetwork& network);

// A structure the demo simulates as a weir: on a reach, steered by a time controller with a table, whose
// values are the crest level in metres.
bool IsTimeControlledWeir(const DemoStructure& structure);

}  // namespace vld::demosim
