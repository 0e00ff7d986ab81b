#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vld {

// The result file name (reachdim.his, calcdim.his) of the work directory when it exists and is not
// empty, else that of the case directory under the same conditions; empty when neither qualifies.
std::string FindDimensionsFile(const std::string& workDir, const std::string& caseDir,
                               const std::string& name);

// The first time step of a result file that describes the network (the dimensions of reach segments or
// calculation points), read once and looked up by location.
class LocationDimensions {
  public:
    // Reads the file; throws Failure with the result library's code and text naming the file when it
    // cannot be read as a result file. A file without time steps gives no values.
    static LocationDimensions Read(const std::string& file);

    // The parameters of location (without regard to letter case, as the network's ids) with their first-step
    // values, in file order; a missing value is left out, and an unknown location gives none.
    std::vector<std::pair<std::string, float>> Parameters(const std::string& location) const;

  private:
    std::vector<std::string> parameters_;
    // By lower-case location, one value per parameter.
    std::unordered_map<std::string, std::vector<float>> values_;
};

}  // namespace vld
