#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/enmSubParType.h"

namespace vld {

// One model input of the base case that a sub-parameter can vary: the text the parameter-set editor
// shows and the sub-parameter type it takes.
struct AllowedParameter {
    std::string DisplayName;
    enmSubParType Type = enmSubParType::undefined;
    bool operator==(const AllowedParameter&) const = default;
};

// Appends each of ids, once and in their order, whose entity of keyword in dataFile classify gives a type
// other than undefined; the display name is the id.
void AppendRecognisedEntities(std::vector<AllowedParameter>& list, const std::string& dataFile,
                              const std::string& keyword, const std::vector<std::string>& ids,
                              const std::function<enmSubParType(std::string_view body)>& classify);

}  // namespace vld
