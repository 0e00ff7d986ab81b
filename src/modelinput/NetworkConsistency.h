#pragma once

#include <string>

namespace vld {

struct JobUpdate;

// Reports "Inconsistency found! Defined object is is not used in the model: " + id when the work
// directory's network.cn has no entity of keyword whose id, or else whose "ci", is the object id. The
// writer goes on either way.
void CheckObjectInNetwork(JobUpdate& update, const std::string& keyword, const std::string& id);

}  // namespace vld
