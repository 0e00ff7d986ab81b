/*
 * Finds the flow controllers and real-time-control tables a sub-parameter can vary. For
 * controllers, struct.dat structures present in network.st are grouped by the controller id in
 * their cj attribute. Each CNTL of a recognised type then adds its structures, each structure
 * once. RTC tables add every PAR3 id of the decision-parameter file, then every RULE, MAXF and
 * ENGD id of the reservoir file. Failures are reported at information level for controllers and at
 * error level for RTC tables.
 */
#include "modelinput/ControllerLists.h"

#include <unordered_map>
#include <unordered_set>

#include "base/EntityParser.h"
#include "entity/EntityFile.h"
#include "entity/EntityText.h"
#include "entity/KeyedTexts.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"

namespace vld {

namespace {

// Maps the ct attribute to a table type: "0" time, "2" interval setpoint and "3" PID setpoint. Any
// other value, "1" included, gives undefined, and such a controller is skipped.
enmSubParType ControllerType(const std::string& ct) {
    if (ct == "0") {
        return enmSubParType::flow_timecontroller_timetbl;
    }
    if (ct == "2") {
        return enmSubParType::flow_intervalcontrollersetpoint_timetbl;
    }
    if (ct == "3") {
        return enmSubParType::flow_controllerpidsetpoint_timetbl;
    }
    return enmSubParType::undefined;
}

// The structures of struct.dat that network.st holds, by the controller their "cj" names first.
std::unordered_map<std::string, std::vector<std::string>> StructuresByController(
    const std::string& structFile, const std::string& networkStFile) {
    const std::vector<std::string> inNetwork = EntityFile::ReadEntityIds(networkStFile, "STRU");
    const std::unordered_set<std::string> network(inNetwork.begin(), inNetwork.end());
    std::unordered_map<std::string, std::vector<std::string>> structures;
    bool read = false;
    for (const std::string& body : EntityFile::ReadAllEntities(structFile, "STRU", read)) {
        const std::string id = EntityParser::GetAttributeValue(body, "id");
        const std::string controller = EntityParser::GetAttributeValue(body, "cj");
        // Structures with no cj or absent from network.st are dropped. For example, a structure in
        // network.st whose cj is "c1" lands in structures["c1"].
        if (!controller.empty() && network.count(id) != 0) {
            structures[controller].push_back(id);
        }
    }
    return structures;
}

}  // namespace

void GetFlowControllers(Reporter& messages, const std::string& controlFile, const std::string& structFile,
                        const std::string& networkStFile, std::vector<AllowedParameter>& list) {
    // The body runs under RunReported with this prefix and Level::Info. Entries already pushed
    // stay in list if the body stops part way.
    RunReported(messages, "Error in GetFlowControllers: ", Level::Info, [&] {
        const auto structures = StructuresByController(structFile, networkStFile);
        std::unordered_set<std::string> listed;
        bool read = false;
        for (const std::string& body :
             EntityFile::ReadAllEntities(controlFile, "CNTL", EntityFile::BodyForm::WithoutTable, read)) {
            const enmSubParType type = ControllerType(EntityParser::GetAttributeValue(body, "ct"));
            const auto found = structures.find(EntityParser::GetAttributeValue(body, "id"));
            // A controller of a listed type that no network structure names adds nothing, and an
            // unknown type adds nothing even when structures name it.
            if (type == enmSubParType::undefined || found == structures.end()) {
                continue;
            }
            for (const std::string& structure : found->second) {
                // The set spans all controllers, so a structure reached again keeps the type of
                // the first controller that listed it.
                if (listed.insert(structure).second) {
                    list.push_back({structure, type});
                }
            }
        }
    });
}

void GetRTCTables(Reporter& messages, const std::string& decisparFile, const std::string& reservoirFile,
                  std::vector<AllowedParameter>& list) {
    RunReported(messages, "Error in GetRTCTables: ", Level::Error, [&] {
        const std::pair<const char*, enmSubParType> tables[] = {{"RULE", enmSubParType::rtc_rule},
                                                                {"MAXF", enmSubParType::rtc_maxf},
                                                                {"ENGD", enmSubParType::rtc_engd}};
        const auto append = [&](const std::string& file, const char* keyword, enmSubParType type) {
            KeyedTexts ids;
            CollectEntityIds(file, keyword, "", ids);
            // Every key CollectEntityIds gathered is appended in the order Keys returns, with no
            // check against entries already in list.
            for (const std::string& id : ids.Keys()) {
                list.push_back({id, type});
            }
        };
        // PAR3 comes first from the decision-parameter file, then the reservoir tables in the
        // array's RULE, MAXF, ENGD order.
        append(decisparFile, "PAR3", enmSubParType::rtc_par3);
        for (const auto& [keyword, type] : tables) {
            append(reservoirFile, keyword, type);
        }
    });
}

}  // namespace vld
