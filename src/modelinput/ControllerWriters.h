#pragma once

#include <string>

namespace vld {

struct JobUpdate;

// Puts the rows of a PRN file into the table of the controller that steers a structure: the structure
// must be in network.st and in struct.dat, whose "cj" names its controller (the first value), and that
// CNTL entity of control.def must be of kind ("ct": 0 time controller, 2 interval controller set-point,
// 3 PID set-point). A failing step is reported by its own message; control.def is then unchanged.
bool WriteFlowControllerData(JobUpdate& update, const std::string& structureId, int kind,
                             const std::string& tableFile);

// Puts the rows of a PRN file into the table of the RTC entity of keyword and id in file (decispar.rtc
// or reservoi.rtc of the work directory). An id the file lacks is reported and changes nothing.
bool WriteRTCTableData(JobUpdate& update, const std::string& file, const std::string& keyword,
                       const std::string& id, const std::string& tableFile);

}  // namespace vld
