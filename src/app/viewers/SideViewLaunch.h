#pragma once

#include <string>
#include <vector>

namespace vld {

struct AppContext;
struct BatchDefinition;
struct Reporter;

// The side viewer's command line for one side-view path. The arguments in single quotes are read so by
// the side viewer itself and stay as they are; only a program path with a blank is double-quoted.
std::string SideViewCommandLine(const std::string& viewer, const std::string& sideViewIni,
                                const std::string& sideViewPath, const std::string& mergedFile,
                                const std::string& workDir);

// The "&Sideview" button's note before it asks for paths: true, after the note, when the batch has no
// side-view paths.
bool ReportMissingSideViewPaths(Reporter& messages, const BatchDefinition& batch);

// Results in SideView (mnuSideView): merges the stored "calcpnt.his" of the jobs (the first is the
// reference job) into DataPath + "tmpHis.his" and runs the viewer of [General] SideViewer once per
// side-view path of the batch, in turn, each waited for. Refused with flipped tables; nothing is
// started when the merge fails, so the viewer never shows an older merged file of other jobs.
void ShowResultsInSideView(AppContext& ctx, const std::vector<int>& jobs);

}  // namespace vld
