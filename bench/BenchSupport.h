#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/MessageSink.h"

namespace vld::bench {

// A message sink that answers every box with OK and shows nothing.
class SilentSink : public MessageSink {
  public:
    int ShowMessageBox(const std::string&, int, const std::string&) override { return Answer::Ok; }
};

// The least time of the repetitions: on a shared machine the one least disturbed by other work.
inline double Least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// One program start and wait per repetition, 200 of them, reported as their mean, median and least.
inline void TwoHundredStarts(::benchmark::internal::Benchmark* b) {
    b->Iterations(1)
        ->Repetitions(200)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Least)
        ->UseRealTime()
        ->Unit(::benchmark::kMillisecond);
}

}  // namespace vld::bench
