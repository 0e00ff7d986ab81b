/*
 * Writes one 2D initial-level point as a D2IN entity of initial.dat through the job's file cache.
 */
#include "modelinput/OvlInitWriter.h"

#include "base/NumberText.h"
#include "entity/EntityWrites.h"
#include "modelinput/JobUpdate.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

bool WriteOvlInitData(JobUpdate& update, const std::string& id, float level) {
    const std::string file = update.WorkFile(update.settings.FileNames.InitialDat);
    // The body repeats the id as ci and ends with "lc 0 ty 1 lv ll 0" followed by the level as
    // FormatShortSingle gives it.
    try {
        ReplaceEntityOrFail(update.files, file, "D2IN", id,
                            "id '" + id + "' ci '" + id + "' lc 0 ty 1 lv ll 0 " + FormatShortSingle(level));
    } catch (...) {
        // Any exception is caught and reported at Info level with the id and file; the return
        // stays true, so the update goes on.
        ReportMessage(
            update.messages,
            CurrentFailure().description() + " in WriteOvlInitData: \r\nID = " + id + "\r\nFile = " + file,
            MsgBox::Exclamation, "Error:", Level::Info, true);
    }
    return true;
}

}  // namespace vld
