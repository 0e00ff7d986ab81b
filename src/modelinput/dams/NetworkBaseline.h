#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vld {

class clsFileNames;
struct BatchDefinition;

// The files of the work directory that dams and dambreaks change, with the map tool's network.ntw and
// network.nvl, as they were prepared for the run. New network objects get new ids, so without this a job
// would carry the dams and dambreaks of the jobs before it: each job's update starts from these files.
// One object lives for one run.
class NetworkBaseline {
  public:
    // True when a job of the batch can change the network: it has a dam or dambreak sub-parameter.
    static bool Needed(const BatchDefinition& batch);

    // At the first call keeps the files as they are; at every later call puts them back as they were
    // kept (a file that was not there is removed). Throws Failure 75 naming a file that cannot be read
    // or written.
    void KeepOrRestore(const std::string& workDir, const clsFileNames& names);

  private:
    bool kept_ = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> files_;  // path, content when there
};

}  // namespace vld
