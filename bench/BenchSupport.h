#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "batch/BatchDefinition.h"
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

// A batch of one job, which takes class 1 of its one parameter set, on the model files of workDir.
inline BatchDefinition OneJobBatch(const std::string& workDir, ParameterSet set) {
    BatchDefinition batch;
    batch.WorkDir = workDir;
    batch.Parameters.push_back(std::move(set));
    batch.NumberOfJobs = 1;
    batch.JobClassIndex.Recreate(1, 1);
    batch.JobClassIndex(1, 1) = 1;
    return batch;
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:").
inline long ProcStatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return 0;
}

// Starts a new peak of the resident set ("VmHWM:") from the present one.
inline void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The growth of the resident set during work, MB. Free memory is handed back first, so that work that
// reuses what earlier work freed is counted too.
inline double PeakMb(const std::function<void()>& work) {
    malloc_trim(0);
    ResetPeakRss();
    const long before = ProcStatusKb("VmRSS:");
    work();
    return static_cast<double>(ProcStatusKb("VmHWM:") - before) / 1024.0;
}

// A plain copy of a file through a buffer of 1 MB, read and write in user space: the least a rewrite of
// the whole file costs. Aborts when a file cannot be opened.
inline void PlainCopy(const std::string& from, const std::string& to) {
    std::vector<char> buffer(1 << 20);
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (in == nullptr || out == nullptr) {
        std::abort();
    }
    std::setvbuf(in, nullptr, _IONBF, 0);
    std::setvbuf(out, nullptr, _IONBF, 0);
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
        std::fwrite(buffer.data(), 1, n, out);
    }
    std::fclose(in);
    std::fclose(out);
}

inline long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The processor time of this thread, the kernel's work for it included: on a machine shared with other
// work it varies far less than the elapsed time.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One side of a comparison of two kinds of work timed in turns: its least elapsed and processor times and
// its fresh memory pages (first touches, which cost a virtual machine up to 20 us each).
struct Side {
    double elapsed = 1e9;
    double processor = 1e9;
    long faults = 0;

    template <typename Work>
    void Time(Work work) {
        const long faultsBefore = MinorFaults();
        const double processorBefore = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        elapsed = std::min(elapsed,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        processor = std::min(processor, ThreadSeconds() - processorBefore);
        faults += MinorFaults() - faultsBefore;
    }
};

// The least times of two sides as counters named after them, and the ratios of the other side's times
// to the base side's.
inline void CountSides(::benchmark::State& state, const std::string& baseName, const Side& base,
                       const std::string& otherName, const Side& other) {
    state.counters[baseName + "_ms"] = base.elapsed * 1e3;
    state.counters[otherName + "_ms"] = other.elapsed * 1e3;
    state.counters["elapsed_ratio"] = other.elapsed / base.elapsed;
    state.counters[baseName + "_cpu_ms"] = base.processor * 1e3;
    state.counters[otherName + "_cpu_ms"] = other.processor * 1e3;
    state.counters["cpu_ratio"] = other.processor / base.processor;
}

}  // namespace vld::bench
