#pragma once

#include <string>

namespace vld {

struct AppContext;

// The connection file "vldbatch.wvc" of the map viewer: "WVC1.0", the map, the case's network, the
// water-quality points when the case uses water quality, and the job's data list; lines end with CR LF.
std::string ConnectionFileText(const std::string& caseDir, const std::string& storeDir, bool waterQuality);

// A fresh copy of the map tool's ini file (NetDir + "programs/ini/wvnmerdr.ini") in the case manager's
// work folder, with the couplings the viewer must not start cleared; its path. Throws a Failure naming
// the file when the template is missing or the copy cannot be written.
std::string PrepareMapToolIni(const std::string& netDir, const std::string& cmtWorkDir, bool waterQuality);

// Results in Maps (mnuWevlon): points the data list of the job's store folder at that folder, writes
// the connection file and the map tool's ini file into the case manager's work folder and runs the
// viewer of [General] MapViewer there, waiting for it. A job below 1 does nothing.
void ShowResultsInMaps(AppContext& ctx, int job);

}  // namespace vld
