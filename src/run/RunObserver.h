#pragma once

#include <string>

namespace vld {

// What a run reports to whoever shows it. Command-line mode uses the null observer (this class as is);
// the window overrides what it shows.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void JobStarted(int /*job*/) {}
    virtual void JobCrashed(int /*job*/) {}
    virtual void GridCellText(int /*row*/, int /*column*/, const std::string& /*text*/) {}
    virtual void StatusText(const std::string& /*text*/) {}
    virtual void BusyCursor(bool /*busy*/) {}
    virtual void ProcessPendingEvents() {}
};

}  // namespace vld
