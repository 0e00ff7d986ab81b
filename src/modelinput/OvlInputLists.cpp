#include "modelinput/OvlInputLists.h"

#include "app/ReportMessage.h"
#include "batch/BatchErrors.h"
#include "modelinput/EntityFile.h"
#include "modelinput/FlowInputKinds.h"

namespace vld {

void GetOVLBoundaries(AppContext& ctx, const std::string& networkFile, const std::string& boundaryFile,
                      std::vector<AllowedParameter>& list) {
    for (const std::string keyword : {"D2PT", "D2LI"}) {
        RunReported(ctx, "Error in GetOVLBoundaries: ", Level::Info, [&] {
            AppendRecognisedEntities(list, boundaryFile, keyword,
                                     EntityFile::ReadEntityIds(networkFile, keyword),
                                     [&](std::string_view body) { return OvlBoundaryType(keyword, body); });
        });
    }
}

void GetOVLInitPoints(AppContext& ctx, const std::string& networkFile, std::vector<AllowedParameter>& list) {
    RunReported(ctx, "Error in GetOVLInitPoints: ", Level::Info, [&] {
        for (const std::string& id : EntityFile::ReadEntityIds(networkFile, "D2IN")) {
            list.push_back({id, enmSubParType::ovlinitpoint});
        }
    });
}

}  // namespace vld
