#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modelinput/JobNetwork.h"
#include "network/AsciiGrid.h"
#include "network/MapToolClient.h"

namespace vld {

struct Reporter;

// Where the map tool works for one job.
struct WevlonSettings {
    std::string WorkDir;         // the case manager's work directory of the job
    std::string WvnmerdIni;      // the map tool's project ini; empty: wvnmerd.ini beside the program ini
    std::string ProgramIniFile;  // the program ini file
    std::string CmtWorkDir;      // the batch's case-manager work directory, the map tool's start-up path
};

// The 2D overland grid of the job's case, for the dambreak writer's questions about points, and the
// save of the changed network through the map tool.
class clsWevlon : public JobNetwork {
  public:
    clsWevlon(Reporter& messages, WevlonSettings settings, MapToolClientFactory createClient);

    // Reloads the network files in the map tool and saves network.ntw; false with message when not.
    bool UpdateNetworkNtw(bool rainfallRunoffInUse, std::string& message) override;
    // GetGridValue for the dambreak writer, telling a point outside the grid from a grid that fails.
    bool CellAt(const std::string& gridId, double x, double y, GridCell& cell, std::string& message) override;

    // Loads the grid of that id from the work directory's network.d12, at once when it is loaded.
    bool Init2DGridValues(const std::string& gridId, std::string& message);
    // The value of the cell of (x, y) in the grid of that id; a row or column below 0 on entry is
    // worked out from the point and handed back. Empty with message when the grid cannot be loaded or
    // the point lies outside it.
    std::optional<float> GetGridValue(const std::string& gridId, double x, double y, std::int64_t& row,
                                      std::int64_t& column, std::string& message);
    // Whether that cell holds the no-data value; empty as for GetGridValue.
    std::optional<bool> IsMissingGridValue(const std::string& gridId, double x, double y, std::int64_t& row,
                                           std::int64_t& column, std::string& message);

    // The grid of a network.d12: the DOMN of gridId, or without one the only DOMN (none: both stay
    // empty). The grid file comes back as a full path.
    bool Get2DGrid(const std::string& d12File, std::string& gridId, std::string& gridFile,
                   std::string& message);
    bool Read2DGridValues(const std::string& gridFile, std::string& message);
    // Points every file line of a map-tool network list at the work directory.
    bool ensureCorrectPaths(const std::string& file, std::string& message);

    const AsciiGrid& Grid() const { return grid_; }

  private:
    bool OpenInMapTool(MapToolClient& client, const std::string& file, std::string& message);
    bool OpenGrid(MapToolClient& client, std::string& message);

    Reporter& messages_;
    WevlonSettings settings_;
    MapToolClientFactory createClient_;
    std::string gridId_;
    AsciiGrid grid_;
};

}  // namespace vld
