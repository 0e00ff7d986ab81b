/*
 * Builds result data for tests. Locations and parameters are numbered from 1. Times start at
 * 2024-03-01 00:00 and are step seconds apart. Each value is l × 1000 + p + t / 4, so a value
 * shows its own place: location 2, parameter 1, time 3 gives 2001.75.
 */
#pragma once

#include <string>

#include "base/DateTime.h"
#include "results/ResultData.h"

namespace vld::test {

// Result data of the given shape: locations "loc 1".., parameters "par 1"..; hourly times from
// 2024-03-01 00:00; every value tells its place.
inline ResultData SampleResults(int locations, int parameters, int times, Timestamp step = 3600) {
    ResultData data;
    for (int l = 1; l <= locations; ++l) {
        data.locations.push_back("loc " + std::to_string(l));
    }
    for (int p = 1; p <= parameters; ++p) {
        data.parameters.push_back("par " + std::to_string(p));
    }
    const Timestamp start = MakeTimestamp({2024, 3, 1, 0, 0, 0});
    for (int t = 0; t < times; ++t) {
        data.times.push_back(start + t * step);
    }
    // Constructing again from the three lists sizes the values block to match them before it is
    // filled.
    data = ResultData(data.locations, data.parameters, data.times);
    for (int t = 1; t <= times; ++t) {
        for (int l = 1; l <= locations; ++l) {
            for (int p = 1; p <= parameters; ++p) {
                data.values.at(l, p, t) = static_cast<float>(l * 1000 + p) + static_cast<float>(t) / 4;
            }
        }
    }
    return data;
}

}  // namespace vld::test
