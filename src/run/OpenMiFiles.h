#pragma once

#include <string>

#include "base/DateTime.h"

namespace vld {

struct AppContext;

// Before an OpenMI run the simulated period goes into the real-time-control runtime file: the attribute
// texts of startDate and endDate inside userDefined become date="yyyy-mm-dd" time = "hh:nn:ss". True
// as well when no runtime file was given on the command line.
bool updateCtrlKitRuntimeFile(AppContext& ctx, const std::string& file, Timestamp start, Timestamp end);

// ... and its end into the OpenMI project file: triggerinvoke of runproperties becomes
// "yyyy/mm/dd hh:nn:ss".
bool updateOpenMiProjectFile(AppContext& ctx, const std::string& file, Timestamp triggerTime);

}  // namespace vld
