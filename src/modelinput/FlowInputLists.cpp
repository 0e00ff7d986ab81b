/*
 * Builds the lists of boundaries and laterals that a sub-parameter can set. Ids come from the
 * network file and go, with a classifier, to AppendRecognisedEntities, which looks them up in the
 * boundary or lateral file. Each group runs inside RunReported with its own "Error in ..." prefix
 * at Info level.
 */
#include "modelinput/FlowInputLists.h"

#include "entity/EntityFile.h"
#include "modelinput/FlowInputKinds.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"

namespace vld {

void GetFlowBoundaries(Reporter& messages, const std::string& networkFile, const std::string& boundaryFile,
                       std::vector<AllowedParameter>& list) {
    RunReported(messages, "Error in GetFlowBoundaries: ", Level::Info, [&] {
        AppendRecognisedEntities(list, boundaryFile, "FLBO", EntityFile::ReadEntityIds(networkFile, "FLBO"),
                                 FlowBoundaryType);
    });
}

void GetFlowLaterals(Reporter& messages, const std::string& networkFile, const std::string& lateralFile,
                     std::vector<AllowedParameter>& list) {
    // Each keyword group gets its own reported run, so the node, branch and diffuse laterals are
    // appended as separate groups in that order.
    const auto append = [&](const std::string& keyword, const std::vector<std::string>& ids) {
        RunReported(messages, "Error in GetFlowLaterals: ", Level::Info, [&] {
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
