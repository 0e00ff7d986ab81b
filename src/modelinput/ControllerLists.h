#pragma once

#include <string>
#include <vector>

#include "modelinput/AllowedParameter.h"

namespace vld {

struct Reporter;

// Appends the structures whose controller table a sub-parameter can set: for each CNTL of control.def
// of "ct" 0, 2 or 3, in file order, the structures of struct.dat whose "cj" names it first and that
// network.st holds, in struct.dat order, each with the controller's type. The writer takes the structure
// and finds its controller itself.
void GetFlowControllers(Reporter& messages, const std::string& controlFile, const std::string& structFile,
                        const std::string& networkStFile, std::vector<AllowedParameter>& list);

// Appends the RTC tables: the ids of the PAR3 entities of the decispar file, then of the RULE, MAXF and
// ENGD entities of the reservoir file, each id once per keyword, in file order.
void GetRTCTables(Reporter& messages, const std::string& decisparFile, const std::string& reservoirFile,
                  std::vector<AllowedParameter>& list);

}  // namespace vld
