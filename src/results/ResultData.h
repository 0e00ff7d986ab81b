#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "results/ValueBlock.h"

namespace vld {

// The three title lines of a result file; each is kept to its first 40 characters.
using TitleLines = std::array<std::string, 3>;

// Series of a result file: the location ids, parameter names and times, and their values. The counts
// are the sizes of the three lists; the value block has exactly these dimensions.
//
// Writing a file: build the lists, start from missing values and fill what is known, then hand it to
// ResultFileObject::PutData:
//     ResultData data({"node 1", "node 2"}, {"Water level", "Discharge"}, times);
//     data.values.at(2, 1, 3) = 1.25f;   // node 2, water level, third time
//     int code = results.PutData(path, data, {"Demo model", "Case 1", ""});
struct ResultData {
    ResultData() = default;
    ResultData(std::vector<std::string> locationIds, std::vector<std::string> parameterNames,
               std::vector<Timestamp> stepTimes)
        : locations(std::move(locationIds)),
          parameters(std::move(parameterNames)),
          times(std::move(stepTimes)),
          values(static_cast<int>(locations.size()), static_cast<int>(parameters.size()),
                 static_cast<int>(times.size())) {}

    std::vector<std::string> locations;
    std::vector<std::string> parameters;
    std::vector<Timestamp> times;
    ValueBlock values;

    bool operator==(const ResultData&) const = default;
};

}  // namespace vld
