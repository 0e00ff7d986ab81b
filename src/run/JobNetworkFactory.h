#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vld {

struct AppContext;
struct BatchDefinition;
struct Reporter;
class JobNetwork;

// Makes, for each job, the network of its work directory that the program ini's map tool saves: the
// tool's call, its project ini and the batch's case-manager work directory as its start-up path.
std::function<std::unique_ptr<JobNetwork>(Reporter&, const std::string&)> MapToolNetworkFactory(
    AppContext& ctx, const BatchDefinition& batch);

}  // namespace vld
