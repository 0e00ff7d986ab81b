// Entity file operations on a generated boundary.dat of many FLBO entities, half of them with a table of
// 100 rows: the times against reading and copying the same file, and the peak heap per file byte.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "entity/EntityFile.h"
#include "entity/EntityScanner.h"
#include "entity/EntityText.h"
#include "platform/FileSystem.h"

namespace {

using vld::bench::Least;

// Live heap bytes and the highest value since the last reset, kept by the replaced allocation
// functions below.
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

// Adds the block's usable size. The compare-exchange loop raises heapPeak only while now is
// larger, and a failed exchange reloads peak before the next try.
void Count(void* p) {
    const std::size_t now = heapNow += malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

void* operator new(std::size_t size) {
    // Zero-byte requests become one byte, so a null from malloc always means failure.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    Count(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (p != nullptr) {
        // Subtracts the same usable size that Count added for this block.
        heapNow -= malloc_usable_size(p);
        std::free(p);
    }
}
void operator delete(void* p, std::size_t) noexcept {
    // Sized deletes go through the unsized form, so they are uncounted too.
    operator delete(p);
}

namespace {

namespace fs = std::filesystem;

// Per-process folder for the generated files, computed at static initialisation.
const fs::path kDir = fs::temp_directory_path() / ("vldbatch-bench-" + std::to_string(getpid()));

// A boundary.dat of count FLBO entities; every even one holds a table of 100 rows.
std::string MakeBoundaryFile(int count) {
    // Files are named by count and reused when already present, so each size is generated once per
    // process and shared by every benchmark.
    const fs::path path = kDir / ("boundary_" + std::to_string(count) + ".dat");
    if (fs::exists(path)) {
        return path.string();
    }
    fs::create_directories(kDir);
    std::ofstream out(path, std::ios::binary);
    char row[64];
    for (int i = 0; i < count; ++i) {
        // Odd entities are one-line level boundaries.
        if (i % 2 == 1) {
            out << "FLBO id 'B" << i << "' st 0 ty 0 h_ wd 0 1.5 0 flbo\r\n";
            continue;
        }
        out << "FLBO id 'B" << i << "' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n";
        for (int r = 0; r < 100; ++r) {
            // Even entities get 100 rows of hourly dates, with the value written as i % 97 "." r
            // padded to three digits. For example, i = 4 and r = 30 give "'2005/01/02;06:00:00'
            // 4.030 <".
            std::snprintf(row, sizeof row, "'2005/01/%02d;%02d:00:00' %d.%03d <\r\n", 1 + r / 24, r % 24,
                          i % 97, r);
            out << row;
        }
        out << "tble flbo\r\n";
    }
    return path.string();
}

constexpr int kEntities = 20000;
// 20,000 entities run from B0 to B19999. The last even one, B19998, is the last with a table.
const std::string kLastId = "B" + std::to_string(kEntities - 2);  // the last entity with a table

// Runs op once per iteration and reports its peak heap growth relative to the file size.
template <typename Op>
void Measure(benchmark::State& state, const std::string& file, Op op) {
    const double size = static_cast<double>(fs::file_size(file));
    double worst = 0;
    for (auto _ : state) {
        // Resetting heapPeak to the present live count makes the peak the growth during op alone.
        // The worst ratio over all iterations is kept; for example, 2 MB of growth on a 1 MB file
        // gives 2.
        const std::size_t before = heapNow.load();
        heapPeak = before;
        op();
        worst = std::max(worst, static_cast<double>(heapPeak.load() - before) / size);
    }
    // Bytes processed are counted in file bytes, so the reported throughput can be compared
    // between operations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_heap_per_file_byte"] = worst;
}

// Reading and copying the whole file are the two baselines.
void BM_ReadFile(benchmark::State& state) {
    const std::string file = MakeBoundaryFile(kEntities);
    Measure(state, file, [&] { benchmark::DoNotOptimize(vld::platform::ReadWholeFile(file)); });
}

void BM_CopyFile(benchmark::State& state) {
    const std::string file = MakeBoundaryFile(kEntities);
    const fs::path copy = kDir / "copy.dat";
    Measure(state, file, [&] { fs::copy_file(file, copy, fs::copy_options::overwrite_existing); });
}

void BM_FindEntityLast(benchmark::State& state) {
    const std::string file = MakeBoundaryFile(kEntities);
    // The last entity with a table sits near the end, so the search covers almost the whole file.
    Measure(state, file,
            [&] { benchmark::DoNotOptimize(vld::EntityFile::FindEntity(file, "FLBO", kLastId)); });
}

// The scan alone, over a text already in memory: what FindEntity adds to reading the file.
void BM_ScanForLast(benchmark::State& state) {
    const std::string file = MakeBoundaryFile(kEntities);
    // Read once outside the measured work, with an empty text if the read fails. Only the
    // scanner's own heap and time are measured.
    const std::string text = vld::platform::ReadWholeFile(file).value_or("");
    Measure(state, file, [&] {
        vld::EntityScanner scanner(text, "FLBO");
        vld::EntitySpan span;
        benchmark::DoNotOptimize(scanner.FindId(kLastId, span));
    });
}

void BM_ReadEntityLast(benchmark::State& state) {
    const std::string file = MakeBoundaryFile(kEntities);
    Measure(state, file,
            [&] { benchmark::DoNotOptimize(vld::EntityFile::ReadEntity(file, "FLBO", kLastId)); });
}

void BM_ReplaceEntityWithTable(benchmark::State& state) {
    const fs::path work = kDir / "work.dat";
    // A work copy is rewritten, so the shared generated file stays unchanged.
    fs::copy_file(MakeBoundaryFile(kEntities), work, fs::copy_options::overwrite_existing);
    const std::string prn = (kDir / "rows.prn").string();
    std::ofstream(prn, std::ios::binary) << "'2006/01/01;00:00:00' 7 <\r\n'2006/01/02;00:00:00' 8 <\r\n";
    // B10000 is even, so it holds a table. Its body is read once, with the table placeholder
    // appended.
    const std::string id = "B" + std::to_string(kEntities / 2);
    const std::string body =
        vld::EntityFile::ReadEntity(work.string(), "FLBO", id) + vld::TablePlaceholder("\r\n");
    // Every iteration replaces the same entity. The size used for the ratios is taken before the
    // first rewrite.
    Measure(state, work.string(), [&] {
        if (!vld::EntityFile::ReplaceEntityWithTable(work.string(), "FLBO", id, body, prn)) {
            state.SkipWithError("rewrite failed");
        }
    });
}

void BM_ReadAllEntities(benchmark::State& state) {
    // Registered with 5000, 10000 and 20000 entities, to show how reading every entity scales. The
    // ok flag is not checked.
    const std::string file = MakeBoundaryFile(static_cast<int>(state.range(0)));
    bool ok = false;
    Measure(state, file, [&] {
        benchmark::DoNotOptimize(
            vld::EntityFile::ReadAllEntities(file, "FLBO", vld::EntityFile::BodyForm::WithoutTable, ok));
    });
}

BENCHMARK(BM_ReadFile)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFile)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEntityLast)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanForLast)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEntityLast)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceEntityWithTable)->ComputeStatistics("min", Least)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllEntities)
    ->Arg(kEntities / 4)
    ->Arg(kEntities / 2)
    ->Arg(kEntities)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMillisecond);

// Removes the generated files when the program ends.
struct Cleanup {
    // A static object, destroyed when the program ends, after the benchmarks have run. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    ~Cleanup() {
        std::error_code ignored;
        fs::remove_all(kDir, ignored);
    }
} cleanup;

}  // namespace
