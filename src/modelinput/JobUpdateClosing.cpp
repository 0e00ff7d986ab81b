/*
 * Runs a job's closing steps in a fixed order. FinishJobUpdate saves the network through the map
 * tool only when a writer set networkChanged, and stops with false if that fails. It then writes
 * the [FLOX Options] keys, whose update mode also depends on networkChanged, and reports
 * completion. SaveNetwork and WriteFloxOptions share nothing but the JobUpdate they are handed.
 */
#include "modelinput/JobUpdateClosing.h"

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "modelinput/JobNetwork.h"
#include "modelinput/JobUpdate.h"
#include "services/IniAccess.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

bool SaveNetwork(JobUpdate& update) {
    std::string message;
    // The rainfall-runoff flag passed to UpdateNetworkNtw is the batch case's ThreeB module
    // setting.
    const bool rainfallRunoff = update.batch.CaseSettings.Modules.ThreeB;
    // A missing map tool network counts as a failed save and is reported with an empty message
    // text.
    if (update.network == nullptr || !update.network->UpdateNetworkNtw(rainfallRunoff, message)) {
        ReportMessage(update.messages, "Error while saving updated network: " + message, MsgBox::Information,
                      "", Level::Error, true);
        return false;
    }
    ReportMessage(update.messages, "Saved updated network correctly.", MsgBox::Information, "", Level::Debug,
                  false);
    return true;
}

void WriteFloxOptions(JobUpdate& update) {
    const BatchDefinition& batch = update.batch;
    const std::string file = update.WorkFile(update.settings.FileNames.SettingsDat);
    // A changed network must be read whole by the simulation: no update mode then.
    const bool updateMode = batch.UseParsenUpdateMode && !update.networkChanged;
    // -1 switches update mode on and 0 off; for example, UseParsenUpdateMode true with
    // networkChanged true writes 0.
    const IniKeyValues keys = {
        {"UseParsenUpdateMode", updateMode ? "-1" : "0"},
        {"ReqTimserLength", std::to_string(batch.ParsenMinimumTimeSeriesLength)},
        {"ParsenSourceFiles", ResolveRelativePath(batch.ParsenSourceFiles, update.settings.Maindir)},
    };
    if (!WriteProfileStrings("FLOX Options", keys, file)) {
        throw Failure(75, "Path/File access error: " + file);
    }
}

}  // namespace

bool FinishJobUpdate(JobUpdate& update) {
    // Saving comes first, so a failed save returns before the settings file is touched.
    if (update.networkChanged && !SaveNetwork(update)) {
        return false;
    }
    WriteFloxOptions(update);
    ReportMessage(update.messages, "Updating of input file conversion completed.", MsgBox::Information, "",
                  Level::Info, false);
    return true;
}

}  // namespace vld
