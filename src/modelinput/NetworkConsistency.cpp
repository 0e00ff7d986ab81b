/*
 * Looks an object up in network.cn through the job's file cache; it only reports, and never fails,
 * when neither an entity id nor a ci matches.
 */
#include "modelinput/NetworkConsistency.h"

#include "modelinput/JobUpdate.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

void CheckObjectInNetwork(JobUpdate& update, const std::string& keyword, const std::string& id) {
    const std::string network = update.WorkFile(update.settings.FileNames.NetworkCn());
    // The id lookup comes first; the ci attribute is searched only when no entity of that keyword
    // has the id.
    if (!update.files.FindEntity(network, keyword, id).empty() ||
        update.files.HasAttributeValue(network, keyword, "ci", id)) {
        return;
    }
    ReportMessage(update.messages, "Inconsistency found! Defined object is is not used in the model: " + id,
                  MsgBox::Exclamation, "", Level::Error, true);
}

}  // namespace vld
