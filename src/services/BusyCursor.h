#pragma once

#include "services/RunObserver.h"

namespace vld {

// Shows the wait pointer through the run observer for a scope.
class BusyCursor {
  public:
    explicit BusyCursor(RunObserver& observer) : observer_(observer) { observer_.BusyCursor(true); }
    ~BusyCursor() { observer_.BusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    RunObserver& observer_;
};

}  // namespace vld
