#include "modelinput/NetworkConsistency.h"

#include "app/AppContext.h"
#include "app/ReportMessage.h"
#include "modelinput/JobUpdate.h"

namespace vld {

void CheckObjectInNetwork(JobUpdate& update, const std::string& keyword, const std::string& id) {
    const std::string network = update.WorkFile(update.ctx.FileNames->NetworkCn());
    if (!update.files.FindEntity(network, keyword, id).empty() ||
        update.files.HasAttributeValue(network, keyword, "ci", id)) {
        return;
    }
    ReportMessage(update.ctx, "Inconsistency found! Defined object is is not used in the model: " + id,
                  MsgBox::Exclamation, "", Level::Error, true);
}

}  // namespace vld
