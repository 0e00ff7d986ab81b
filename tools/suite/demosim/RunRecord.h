#pragma once

#include <string>

namespace vld::demosim {

// One line of what the run in the current directory used, for the record file of "--record": per
// unpaved area its seepage and storage definition, the industry tables, and the restarts it started
// from, as the case description and settings name them:
//   "areas U1:sp=S2,sd=ST1 U2:...; discharges C1; demands D1; flow restart FILE|none; rr restart FILE|none"
// A restart that cannot be read shows as "unreadable".
std::string RunRecordLine();

// Appends RunRecordLine (CR LF) to file; false when it cannot be written.
bool AppendRunRecord(const std::string& file);

}  // namespace vld::demosim
