#include "modelinput/FlowInputLists.h"

#include "app/ReportMessage.h"
#include "batch/BatchErrors.h"
#include "modelinput/EntityFile.h"
#include "modelinput/FlowInputKinds.h"

namespace vld {

void GetFlowBoundaries(AppContext& ctx, const std::string& networkFile, const std::string& boundaryFile,
                       std::vector<AllowedParameter>& list) {
    RunReported(ctx, "Error in GetFlowBoundaries: ", Level::Info, [&] {
        AppendRecognisedEntities(list, boundaryFile, "FLBO", EntityFile::ReadEntityIds(networkFile, "FLBO"),
                                 FlowBoundaryType);
    });
}

void GetFlowLaterals(AppContext& ctx, const std::string& networkFile, const std::string& lateralFile,
                     std::vector<AllowedParameter>& list) {
    const auto append = [&](const std::string& keyword, const std::vector<std::string>& ids) {
        RunReported(ctx, "Error in GetFlowLaterals: ", Level::Info, [&] {
            AppendRecognisedEntities(list, lateralFile, keyword, ids,
                                     [&](std::string_view body) { return FlowLateralType(keyword, body); });
        });
    };
    append("FLNO", EntityFile::ReadEntityIds(networkFile, "FLNO"));
    append("FLBR", EntityFile::ReadEntityIds(networkFile, "FLBR"));
    // A diffuse lateral is the branch's: its id is the branch id the network entities hold as "ci".
    append("FLDI", EntityFile::ReadAttributeValues(networkFile, "FLDI", "ci"));
}

}  // namespace vld
