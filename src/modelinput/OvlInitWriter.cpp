#include "modelinput/OvlInitWriter.h"

#include "app/AppContext.h"
#include "app/ReportMessage.h"
#include "batch/BatchErrors.h"
#include "casefiles/NumberText.h"
#include "modelinput/EntityWrites.h"
#include "modelinput/JobUpdate.h"

namespace vld {

bool WriteOvlInitData(JobUpdate& update, const std::string& id, float level) {
    const std::string file = update.WorkFile(update.ctx.FileNames->InitialDat);
    try {
        ReplaceEntityOrFail(update.files, file, "D2IN", id,
                            "id '" + id + "' ci '" + id + "' lc 0 ty 1 lv ll 0 " + FormatShortSingle(level));
    } catch (...) {
        ReportMessage(
            update.ctx,
            CurrentFailure().description() + " in WriteOvlInitData: \r\nID = " + id + "\r\nFile = " + file,
            MsgBox::Exclamation, "Error:", Level::Info, true);
    }
    return true;
}

}  // namespace vld
