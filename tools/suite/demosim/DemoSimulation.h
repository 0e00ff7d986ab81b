#pragma once

#include "standin/StandInRun.h"

namespace vld::demosim {

// One run of the demo model in the current directory, the case manager's work directory. The case
// description there ("casedesc.cmt", its protocol "../descprot.cmt") names the files; without one the
// files are taken under their standard names from the current directory.
//   network       the topology file (network.tp) and connection file (network.cn), see DemoNetwork
//   inputs        boundary.dat, lateral.dat and boundlat.dat, see ReadFlowForcings
//   rainfall      the event file registered under "EVENT.#" (a converted event lands in this directory),
//                 less the evaporation registered under "EVAPOR.#"
//   substance     the 1D water-quality boundaries (Boundwq.dat): "Salinity", or their first substance,
//                 carried to the points as a third parameter of "calcpnt.his" (see SubstanceTransport)
//   rainfall-runoff  unpaved areas and industry discharges draining into their points (RainfallRunoff.h)
//   start         the restarts the case's aliases name when its settings ask for them (RestartState.h);
//                 a restart asked for but missing is a model input error
//   period        the rainfall event's, as the job loop takes it too; without one, [Simulation] BeginYear,
//                 BeginMonth ... BeginSecond to EndYear ... EndSecond of settings.dat; without those, 48
//                 hours from 2000/01/01 00:00
// Writes "inputlog.txt" (see InputLog), "calcpnt.his", "reachseg.his" and the map tool's data list
// "wevlon.dlf" (naming the other three) into the current directory, and also where the description names them
// when that is elsewhere (its output lines point into the project's work directory, whose files the job loop
// stores). When the settings file asks for them, also the end state as a restart pair (EndStateFiles.h) and
// ASCII maps of the floodplain (FloodplainMaps.h), in the current directory. Code 2: the model cannot be
// built; code 3: a result file cannot be written.
suite::StandInResult RunDemoSimulation();

}  // namespace vld::demosim
