#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vld {

// The grid points of the reaches as the GRID entities of network.gr list them. Each GRID body is one
// reach (its "id") with a table whose rows are the reach's grid points in order; in a row the first token
// is the distance along the reach, the fourth the grid point id, the fifth the id of the reach segment
// that starts there, the sixth and seventh its x and y. Read once from the bodies, so a job that places
// many dams or dambreaks looks each one up without reading the file again. Ids are compared without
// regard to letter case, and the first reach that lists an id is the one that counts.
class NetworkGridPoints {
  public:
    explicit NetworkGridPoints(const std::vector<std::string>& gridBodies);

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
    struct Row {
        double distance = 0;
        std::string pointId;
        std::string segmentId;
        double x = 0;
        double y = 0;
    };
    struct Reach {
        std::string id;
        std::vector<Row> rows;
    };
    struct Place {
        std::size_t reach = 0;
        std::size_t row = 0;
    };

    // The index of the rows by the lower-case id of one column, the first row of each id; built on first
    // use, as a dam asks only for segments and a dambreak only for points.
    const std::unordered_map<std::string, Place>& Index(
        std::optional<std::unordered_map<std::string, Place>>& index, std::string Row::*id) const;

    std::vector<Reach> reaches_;
    mutable std::optional<std::unordered_map<std::string, Place>> segments_;
    mutable std::optional<std::unordered_map<std::string, Place>> points_;
};

}  // namespace vld
