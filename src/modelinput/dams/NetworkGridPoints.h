#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entity/FirstIdTable.h"

namespace vld {

// The grid points of the reaches as the GRID entities of network.gr list them. Each GRID body is one
// reach (its "id") with a table whose rows are the reach's grid points in order; in a row the first token
// is the distance along the reach, the fourth the grid point id, the fifth the id of the reach segment
// that starts there, the sixth and seventh its x and y. The rows are indexed once, by views into the
// bodies, so a job that places many dams or dambreaks looks each one up without reading the file again;
// a row's numbers are read when it is asked for. Ids are compared without regard to letter case, and the
// first reach that lists an id is the one that counts.
class NetworkGridPoints {
  public:
    explicit NetworkGridPoints(std::vector<std::string> gridBodies);
    // The index holds views into the bodies.
    NetworkGridPoints(const NetworkGridPoints&) = delete;
    NetworkGridPoints& operator=(const NetworkGridPoints&) = delete;

    struct Segment {
        std::string reachId;
        std::string upstreamPoint;  // the grid point where the segment starts
        double upstreamDistance = 0;
        std::string downstreamPoint;  // the next grid point; empty, at distance 0, after the reach's last
        double downstreamDistance = 0;
    };
    std::optional<Segment> FindSegment(std::string_view segmentId) const;

    struct Point {
        std::string reachId;
        double distance = 0;
        double x = 0;
        double y = 0;
    };
    std::optional<Point> FindPoint(std::string_view pointId) const;

  private:
    struct Reach {
        std::string id;
        std::string_view rows;     // the text of its table between "TBLE" and "tble"
        std::size_t firstRow = 0;  // its first row among the rows of all reaches
    };
    // The first-row table of one id column; built on first use, as a dam asks only for segments and a
    // dambreak only for points.
    struct Column {
        // Of each row, a view into its line, without data where the row has none; moved into the table
        // when it is built.
        mutable std::vector<std::string_view> ids;
        mutable std::optional<FirstIdTable> table;
        std::size_t Find(std::string_view id) const;
    };
    // A row found through one of its ids: its reach and its line.
    struct Row {
        const Reach* reach = nullptr;
        std::string_view line;
    };
    Row RowAt(std::size_t row, std::string_view id) const;

    std::vector<std::string> bodies_;
    std::vector<Reach> reaches_;
    Column points_;
    Column segments_;
};

}  // namespace vld
