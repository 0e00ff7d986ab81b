/*
 * Gives a 1D boundary a time table of its own. The "ty" tokens show whether the body already has
 * the table of its kind, discharge or water level. Any other body is rebuilt from the id, the
 * kind's fixed table header and the old PDIN block, with a message saying so.
 */
#include "entity/BoundaryTableBody.h"

#include <initializer_list>
#include <vector>

#include "base/EntityParser.h"
#include "entity/EntityText.h"

namespace vld {

namespace {

bool HasTokens(const std::vector<std::string>& tokens, std::initializer_list<const char*> expected) {
    // Comparison starts at index 1 and pairs each expected token with the next value in turn; the
    // first mismatch gives false.
    std::size_t i = 1;
    for (const char* token : expected) {
        if (tokens[i++] != token) {
            return false;
        }
    }
    return true;
}

}  // namespace

BoundaryTableBody OwnBoundaryTableBody(const std::string& id, const std::string& body, bool discharge) {
    const std::vector<std::string> tokens = EntityParser::GetAttributeValues(body, "ty", 4);
    if (discharge ? HasTokens(tokens, {"1", "q_", "dt", "1"}) : HasTokens(tokens, {"0", "h_", "wt", "1"})) {
        // The body is already a table of its kind, so it stays unchanged and the message is empty.
        return {body, {}};
    }
    if (discharge) {
        // Only the id and the PDIN block of the old body are kept; all its other attributes are
        // replaced.
        return {"id '" + id + "' ty 1 q_ dt 1 " + GetPDINFromEntity(body),
                "Existing constant discharge value definition changed to time table for discharge boundary " +
                    id};
    }
    return {"id '" + id + "' ty 0 h_ wt 1 " + GetPDINFromEntity(body),
            "Existing constant water level value definition changed to time table for water level boundary " +
                id};
}

}  // namespace vld
