#pragma once

#include <string>

namespace vld {

struct Reporter;

// The converters that rebuild a 1D flow input file of the work directory from a PI file. Every entity
// whose id has a series (the first whose location id equals the id) gets that series as its time table;
// every other keeps its old definition whole, written first. The old file is kept as file + ".bak", and
// the new one replaces the model file only when it is complete: a conversion stopped by a missing
// definition leaves the model file as it was. True when the file was rebuilt.

// boundary.dat (FLBO). A boundary that gets a series but is a constant or a reference becomes an own
// table of its kind, as the boundary writer makes it. The 2D boundaries the file holds as well (D2LI,
// D2PT) are written back whole, before all others.
bool ConvertXML2FlowBoundaryDat(Reporter& messages, const std::string& boundaryFile,
                                const std::string& xmlFile);
// control.def (CNTL).
bool ConvertXML2FlowControlDef(Reporter& messages, const std::string& controlFile,
                               const std::string& xmlFile);
// trigger.def (TRGR): each row takes the second to fourth token of the first row of the trigger's old
// table between its timestamp and the value; a trigger without an old table stops the conversion.
bool ConvertXML2FlowTriggerDef(Reporter& messages, const std::string& triggerFile,
                               const std::string& xmlFile);
// lateral.dat: the node (FLNO), branch (FLBR) and diffuse (FLDI) laterals that the network file lists;
// new definitions are tables with the block flag of their series' parameter id in the PDIN block. The
// old table of a kept branch lateral passes through ".\tmptbl.$$$" in the current directory.
bool ConvertXML2FlowLateralDat(Reporter& messages, const std::string& lateralFile,
                               const std::string& networkFile, const std::string& xmlFile);

}  // namespace vld
