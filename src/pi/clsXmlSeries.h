#pragma once

#include <string>

namespace vld {

// Names one series of a PI file, as a batch selects it.
struct clsXmlSeries {
    std::string LocationId;
    std::string ParameterId;
};

}  // namespace vld
