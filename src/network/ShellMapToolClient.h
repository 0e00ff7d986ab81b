#pragma once

#include <string>
#include <vector>

#include "network/MapToolClient.h"
#include "platform/Process.h"

namespace vld {

struct Reporter;
class RunObserver;

// The map tool's command line and return-code file, from the program ini.
struct MapToolCallSettings {
    std::string MapToolCall;
    std::string MapToolCallRtnFile;
};

// The map tool's client as calls of its program: "/version" answers with its version after the return
// code, "/open FILE" checks that the tool can open a file, and the save is one call that opens every
// file opened so far under the start-up path and project ini and saves the network.
class ShellMapToolClient : public MapToolClient {
  public:
    // Throws Failure (429) when the call is empty.
    ShellMapToolClient(Reporter& messages, RunObserver& observer, MapToolCallSettings settings,
                       platform::ProcessLauncher& launcher = platform::SystemProcessLauncher());

    // Throws Failure (429) when the tool gives no version.
    std::string Version() override;
    void SetStartUpPath(const std::string& path) override { startUpPath_ = path; }
    void SetWevlonProjectIniFile(const std::string& path) override { projectIni_ = path; }
    bool OpenFile(const std::string& path) override;
    bool SaveFile(const std::string& path) override;

  private:
    // Runs the tool with the arguments; true on return code 0, with the text after it.
    bool Call(const std::string& arguments, std::string& answer);

    Reporter& messages_;
    RunObserver& observer_;
    MapToolCallSettings settings_;
    platform::ProcessLauncher& launcher_;
    std::string startUpPath_;
    std::string projectIni_;
    std::vector<std::string> opened_;
};

}  // namespace vld
