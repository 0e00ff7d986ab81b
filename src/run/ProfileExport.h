#pragma once

#include <functional>
#include <string>
#include <vector>

#include "results/ResultData.h"

namespace vld {

struct LongitudinalProfileOutput;
struct Reporter;
struct VeldoPoint;

// The values of a profile's points: the one parameter of the locations read, and per point (in the
// profile's order) its 1-based location among them.
struct ProfileValues {
    ResultData data;
    std::vector<int> locationOfPoint;
};

// Reads the values of the points, by their location ids, for the parameter (named without regard to
// letter case) from the result file: only those values are read. True when every point and at least
// one time was found; false after the report otherwise.
bool CollectProfileOutput(Reporter& messages, const std::vector<VeldoPoint>& points, ProfileValues& values,
                          const std::string& resultFile, const std::string& parameterId);

// What a profile output is exported from besides its own fields.
struct ProfileSources {
    std::string Maindir;  // relative file names resolve against it
    // The result file of a row (1-based) of the [Output Options] table; empty, after the report, for a
    // row outside it.
    std::function<std::string(int row)> ResultFile;
};

// Writes the PI longitudinal-profile file of the output (number: its 1-based position in the batch):
// per profile its points' values at every time of the result file, labelled with their export labels.
// The file is replaced only when written whole. False, after the report, when it could not be.
bool CreateLongProfile(Reporter& messages, const LongitudinalProfileOutput& output, int number,
                       const ProfileSources& sources);

}  // namespace vld
