#pragma once

#include <string>

namespace vld {

// The network of the work directory as the map tool holds it while dam and dambreak writers change it.
class JobNetwork {
  public:
    virtual ~JobNetwork() = default;
    // Saves the changed network (network.ntw); false with message telling why not.
    virtual bool UpdateNetworkNtw(bool rainfallRunoffInUse, std::string& message) = 0;
};

}  // namespace vld
