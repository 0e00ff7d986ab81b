// Reading a large result file:  result_file_bench FILE [benchmark flags]
// The file comes from make_result_file (bench/result_file_throughput.sh makes it and compares the
// whole-file read with cat). Counters: peak_heap is the most heap memory the call held at once,
// returned the bytes of values and times it handed back.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "results/ResultFileObject.h"

namespace {

std::atomic<long long> liveHeap{0};
std::atomic<long long> peakHeap{0};
std::string file;

void* Allocate(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (!memory) {
        throw std::bad_alloc();
    }
    long long live = liveHeap += static_cast<long long>(malloc_usable_size(memory));
    long long peak = peakHeap.load();
    while (live > peak && !peakHeap.compare_exchange_weak(peak, live)) {
    }
    return memory;
}

void Release(void* memory) {
    if (memory) {
        liveHeap -= static_cast<long long>(malloc_usable_size(memory));
        std::free(memory);
    }
}

// Heap held by body beyond what was held before it.
template <class Body>
long long PeakHeapOf(Body&& body) {
    long long before = liveHeap.load();
    peakHeap = before;
    body();
    return peakHeap.load() - before;
}

long long ReturnedBytes(const vld::ResultData& data) {
    return static_cast<long long>(data.values.Locations()) * data.values.Parameters() * data.values.Times() *
               4 +
           static_cast<long long>(data.times.size()) * 8;
}

const vld::ResultFilter kOneSeries{{"Node 5000"}, {"Parameter 7"}, {}};

void Report(benchmark::State& state, long long peak, const vld::ResultData& data) {
    state.counters["peak_heap"] = static_cast<double>(peak);
    state.counters["returned"] = static_cast<double>(ReturnedBytes(data));
}

// One location and one parameter over all times with a fresh object each time: registers the file,
// reads its header and step times, then the one value per step.
void GetDataOneSeriesFreshObject(benchmark::State& state) {
    vld::ResultData data;
    long long peak = 0;
    for (auto _ : state) {
        peak = PeakHeapOf([&] {
            vld::ResultFileObject results;
            results.Open(file, file);
            if (results.GetData(file, kOneSeries, data) != 0) {
                state.SkipWithError("GetData failed");
            }
        });
    }
    Report(state, peak, data);
}

// The same on an object that keeps the file open, as results collection uses it: after the first
// call only the one value per step is read.
void GetDataOneSeriesKeptOpen(benchmark::State& state) {
    vld::ResultFileObject results;
    results.KeepFilesOpen = true;
    results.Open(file, file);
    vld::ResultData data;
    long long peak = 0;
    for (auto _ : state) {
        data = {};
        peak = PeakHeapOf([&] {
            if (results.GetData(file, kOneSeries, data) != 0) {
                state.SkipWithError("GetData failed");
            }
        });
    }
    Report(state, peak, data);
}

// The whole file. Into the same ResultData each time, whose block memory is reused (one read before
// the timing gives the block its memory), or into a fresh one, whose memory is new every time.
void GetAllData(benchmark::State& state, bool sameBlock) {
    vld::ResultFileObject results;
    results.Open(file, file);
    vld::ResultData data;
    results.GetAllData(file, data);
    for (auto _ : state) {
        if (!sameBlock) {
            data = {};
        }
        if (results.GetAllData(file, data) != 0) {
            state.SkipWithError("GetAllData failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(std::filesystem::file_size(file)));
}

// What the machine charges for fresh memory alone: one write per page of a new block as large as
// the file's values.
void TouchFreshMemory(benchmark::State& state) {
    vld::ResultFileObject results;
    results.Open(file, file);
    std::vector<std::string> locations, parameters;
    std::vector<vld::Timestamp> times;
    results.GetLocations(file, {}, locations);
    results.GetParameters(file, parameters);
    results.GetTime(file, times);
    const std::size_t count = locations.size() * parameters.size() * times.size();
    for (auto _ : state) {
        vld::ValueBlock block;
        block.Reshape(static_cast<int>(locations.size()), static_cast<int>(parameters.size()),
                      static_cast<int>(times.size()));
        for (std::size_t at = 0; at < count; at += 1024) {
            block.data()[at] = 1;
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * count * 4));
}

BENCHMARK(GetDataOneSeriesFreshObject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GetDataOneSeriesKeptOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(GetAllData, SameBlock, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(GetAllData, FreshBlock, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(TouchFreshMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete[](void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Release(memory);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESULT_FILE [benchmark flags]\n", argv[0]);
        return 2;
    }
    file = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
