#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vld {

// The automation client of the suite's map tool ("Wevlon.OCXclient"): it loads network files and saves
// the network the simulation reads.
class MapToolClient {
  public:
    virtual ~MapToolClient() = default;
    // Three numbers separated by points; empty when the tool does not tell.
    virtual std::string Version() = 0;
    virtual void SetStartUpPath(const std::string& path) = 0;
    virtual void SetWevlonProjectIniFile(const std::string& path) = 0;
    virtual bool OpenFile(const std::string& path) = 0;
    virtual bool SaveFile(const std::string& path) = 0;
};

// Creates the client; throws Failure (429) when it cannot be created.
using MapToolClientFactory = std::function<std::unique_ptr<MapToolClient>()>;

// True when a version text "a.b.c" is at least 4.0.984, compared number by number; an empty text passes.
bool MapToolVersionSufficient(const std::string& version);

}  // namespace vld
