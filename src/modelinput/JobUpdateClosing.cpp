#include "modelinput/JobUpdateClosing.h"

#include "app/AppContext.h"
#include "app/Failure.h"
#include "app/IniAccess.h"
#include "app/ReportMessage.h"
#include "casefiles/PathUtilities.h"
#include "modelinput/JobNetwork.h"
#include "modelinput/JobUpdate.h"

namespace vld {

namespace {

bool SaveNetwork(JobUpdate& update) {
    std::string message;
    const bool rainfallRunoff = update.batch.CaseSettings.Modules.ThreeB;
    if (update.network == nullptr || !update.network->UpdateNetworkNtw(rainfallRunoff, message)) {
        ReportMessage(update.ctx, "Error while saving updated network: " + message, MsgBox::Information, "",
                      Level::Error, true);
        return false;
    }
    ReportMessage(update.ctx, "Saved updated network correctly.", MsgBox::Information, "", Level::Debug,
                  false);
    return true;
}

void WriteFloxOptions(JobUpdate& update) {
    const BatchDefinition& batch = update.batch;
    const std::string file = update.WorkFile(update.ctx.FileNames->SettingsDat);
    // A changed network must be read whole by the simulation: no update mode then.
    const bool updateMode = batch.UseParsenUpdateMode && !update.networkChanged;
    const std::pair<const char*, std::string> keys[] = {
        {"UseParsenUpdateMode", updateMode ? "-1" : "0"},
        {"ReqTimserLength", std::to_string(batch.ParsenMinimumTimeSeriesLength)},
        {"ParsenSourceFiles", ResolveRelativePath(batch.ParsenSourceFiles, update.ctx.Maindir)},
    };
    for (const auto& [key, value] : keys) {
        bool ok = false;
        WriteProfileString("FLOX Options", key, value, file, &ok);
        if (!ok) {
            throw Failure(75, "Path/File access error: " + file);
        }
    }
}

}  // namespace

bool FinishJobUpdate(JobUpdate& update) {
    if (update.networkChanged && !SaveNetwork(update)) {
        return false;
    }
    WriteFloxOptions(update);
    ReportMessage(update.ctx, "Updating of input file conversion completed.", MsgBox::Information, "",
                  Level::Info, false);
    return true;
}

}  // namespace vld
