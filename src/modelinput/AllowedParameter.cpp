/*
 * Turns ids into allowed parameters: each id's entity body is read once from the data file, and a
 * caller-supplied classifier picks the sub-parameter type. Ids that have no body, or that classify
 * as undefined, are skipped.
 */
#include "modelinput/AllowedParameter.h"

#include <unordered_set>

#include "entity/EntityFile.h"

namespace vld {

void AppendRecognisedEntities(std::vector<AllowedParameter>& list, const std::string& dataFile,
                              const std::string& keyword, const std::vector<std::string>& ids,
                              const std::function<enmSubParType(std::string_view body)>& classify) {
    if (ids.empty()) {
        return;
    }
    const KeyedTexts bodies = EntityFile::ReadEntitiesForIds(dataFile, keyword, ids);
    std::unordered_set<std::string> listed;
    for (const std::string& id : ids) {
        const std::string* body = bodies.Find(id);
        // An id that appears twice in ids finds its body both times, but the set lets only the
        // first occurrence through.
        if (body == nullptr || !listed.insert(id).second) {
            continue;
        }
        if (const enmSubParType type = classify(*body); type != enmSubParType::undefined) {
            list.push_back({id, type});
        }
    }
}

}  // namespace vld
