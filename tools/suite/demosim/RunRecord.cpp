/*
 * Builds and appends a one-line record of the inputs the run in the current directory uses.
 * RunRecordLine reads the case description through clsFileNames. It calls ReadRainfallRunoff with
 * no network and no rain, so only ids are gathered, and then ReadRestartStart for the restart file
 * names.
 */
#include "demosim/RunRecord.h"

#include <fstream>

#include "base/Failure.h"
#include "casemanager/clsFileNames.h"
#include "demosim/CaseInputFiles.h"
#include "demosim/DemoNetwork.h"
#include "demosim/RainfallRunoff.h"
#include "demosim/RestartState.h"

namespace vld::demosim {

namespace {

// Joins the ids with single spaces; an empty list shows as "none".
std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : " ") + id;
    }
    return text.empty() ? "none" : text;
}

}  // namespace

std::string RunRecordLine() {
    const clsFileNames names("");
    const CaseInputFiles files = CaseInputFiles::Read(names.CaseDescCmt, "../" + names.DescprotCmt);
    const RainfallRunoffInputs inputs = ReadRainfallRunoff(files, nullptr, std::nullopt, 0, 0, {});
    std::vector<std::string> areas;
    for (const RainfallRunoffInputs::Area& area : inputs.areas) {
        areas.push_back(area.id + ":sp=" + area.seepage + ",sd=" + area.storage);
    }
    std::string restarts;
    // A Failure from the restart files becomes a note, so the area and industry parts are still
    // recorded. Other exceptions pass through.
    try {
        const RestartStart start = ReadRestartStart(files, files.FileNamed(names.SettingsDat));
        restarts = "flow restart " + (start.flowSource.empty() ? "none" : start.flowSource) +
                   "; rr restart " + (start.rainfallSource.empty() ? "none" : start.rainfallSource);
    } catch (const Failure&) {
        restarts = "restart unreadable";
    }
    return "areas " + Joined(areas) + "; discharges " + Joined(inputs.discharges) + "; demands " +
           Joined(inputs.demands) + "; " + restarts;
}

bool AppendRunRecord(const std::string& file) {
    // Opened in binary append mode, so "\r\n" is written unchanged. A failure to open or to write
    // leaves the stream failed, giving false.
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << RunRecordLine() << "\r\n";
    return static_cast<bool>(out);
}

}  // namespace vld::demosim
