/*
 * Builds the lists of 2D inputs a batch can vary, taking entity ids from the network file. For
 * boundaries it keeps only the ids whose boundary-file entity OvlBoundaryType recognises.
 */
#include "modelinput/OvlInputLists.h"

#include "entity/EntityFile.h"
#include "modelinput/FlowInputKinds.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"

namespace vld {

void GetOVLBoundaries(Reporter& messages, const std::string& networkFile, const std::string& boundaryFile,
                      std::vector<AllowedParameter>& list) {
    for (const std::string keyword : {"D2PT", "D2LI"}) {
        // Each keyword runs in its own reported block, so a failure on D2PT is reported and D2LI
        // is still read.
        RunReported(messages, "Error in GetOVLBoundaries: ", Level::Info, [&] {
            AppendRecognisedEntities(list, boundaryFile, keyword,
                                     EntityFile::ReadEntityIds(networkFile, keyword),
                                     [&](std::string_view body) { return OvlBoundaryType(keyword, body); });
        });
    }
}

void GetOVLInitPoints(Reporter& messages, const std::string& networkFile,
                      std::vector<AllowedParameter>& list) {
    RunReported(messages, "Error in GetOVLInitPoints: ", Level::Info, [&] {
        // If reading fails partway, the points already pushed stay in the list.
        for (const std::string& id : EntityFile::ReadEntityIds(networkFile, "D2IN")) {
            list.push_back({id, enmSubParType::ovlinitpoint});
        }
    });
}

}  // namespace vld
