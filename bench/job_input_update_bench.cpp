// The job input update on a large case: 200 table sub-parameters, all on a boundary.dat of 20,000
// boundaries with a table of 12 rows (8 MB) or 48 rows (29 MB) each, against one read and one write of
// that file; the same changes written after every change, as the entity file operations write them; and
// a job of the demo case.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "BenchSupport.h"
#include "entity/EntityFile.h"
#include "entity/EntityText.h"
#include "entity/PrnFile.h"
#include "modelinput/JobInputUpdate.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "services/MessageSink.h"

namespace {

using vld::bench::Least;
using vld::bench::Side;
using vld::bench::SilentSink;

namespace fs = std::filesystem;

constexpr int kBoundaries = 20000;
constexpr int kSubParameters = 200;

std::string Row(int day, int hour, int value) {
    char row[64];
    std::snprintf(row, sizeof row, "'2005/01/%02d;%02d:00:00' %d.%d <\r\n", day, hour, value / 10,
                  value % 10);
    return row;
}

// A case of kBoundaries discharge boundaries with a table of rows rows each, and kSubParameters PRN
// tables.
struct LargeCase {
    explicit LargeCase(int rows)
        : root(fs::temp_directory_path() /
               ("vldbatch-update-bench-" + std::to_string(getpid()) + "-" + std::to_string(rows))) {
        fs::create_directories(root / "work");
        fs::create_directories(root / "cmtwork");
        std::ofstream network(root / "work" / "network.cn", std::ios::binary);
        std::ofstream boundaries(root / "work" / "boundary.dat", std::ios::binary);
        for (int i = 0; i < kBoundaries; ++i) {
            const std::string id = "B" + std::to_string(i);
            network << "FLBO id '" << id << "' nm 'boundary " << i << "' ci 'N" << i << "' flbo\r\n";
            boundaries << "FLBO id '" << id << "' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n";
            for (int r = 0; r < rows; ++r) {
                boundaries << Row(1 + r / 24, r % 24, (i + r) % 500);
            }
            boundaries << "tble flbo\r\n";
        }
        for (int k = 0; k < kSubParameters; ++k) {
            const std::string table = (root / ("table" + std::to_string(k) + ".prn")).string();
            std::ofstream prn(table, std::ios::binary);
            prn << "* Location: B" << k * (kBoundaries / kSubParameters) << ", Parameter: Q\r\n";
            for (int r = 0; r < rows; ++r) {
                prn << Row(1 + r / 24, r % 24, k + r);
            }
            tables.push_back(table);
        }
    }
    ~LargeCase() { fs::remove_all(root); }

    std::string Boundary() const { return (root / "work" / "boundary.dat").string(); }
    std::string Id(int k) const { return "B" + std::to_string(k * (kBoundaries / kSubParameters)); }

    // One parameter set with a flow_qt_boundary sub-parameter per table, spread over the file.
    vld::BatchDefinition Batch() const {
        vld::ParameterSet set{false, "Inflows", 1, {}};
        for (int k = 0; k < kSubParameters; ++k) {
            set.SubParameters.push_back(
                {{{tables[k], false, {}}}, vld::enmSubParType::flow_qt_boundary, "Q", Id(k)});
        }
        return vld::bench::OneJobBatch((root / "work").string(), std::move(set));
    }

    fs::path root;
    std::vector<std::string> tables;
};

const LargeCase& Large(int rows) {
    static std::map<int, std::unique_ptr<LargeCase>> cases;
    std::unique_ptr<LargeCase>& large = cases[rows];
    if (large == nullptr) {
        large = std::make_unique<LargeCase>(rows);
    }
    return *large;
}

struct Context {
    Context() : ctx(sink) {
        ctx.RunFromTempDirWithoutCMT = true;
        previous = vld::platform::CurrentDirectory();
    }
    SilentSink sink;
    vld::AppContext ctx;
    std::string previous;
};

void ReadAndWrite(const std::string& path) {
    std::optional<std::string> content = vld::platform::ReadWholeFile(path);
    std::string error;
    if (!content || !vld::platform::WriteFileAtomically(path, *content, error)) {
        std::abort();
    }
}

void Update(vld::AppContext& ctx, vld::BatchDefinition& batch) {
    if (!vld::UpdateDataFilesForCurrentJob(ctx.Messages, ctx.JobInput(), batch, 1, ctx.RainEvent)) {
        std::abort();
    }
}

void BoundaryReadAndWrite(benchmark::State& state) {
    const std::string path = Large(static_cast<int>(state.range(0))).Boundary();
    for (auto _ : state) {
        ReadAndWrite(path);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BoundaryReadAndWrite)
    ->Arg(12)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Least);

void JobUpdate200Tables(benchmark::State& state) {
    const LargeCase& large = Large(static_cast<int>(state.range(0)));
    Context context;
    vld::BatchDefinition batch = large.Batch();
    vld::platform::ChangeDirectory((large.root / "cmtwork").string());
    for (auto _ : state) {
        Update(context.ctx, batch);
    }
    vld::platform::ChangeDirectory(context.previous);
    state.counters["file_MB"] = static_cast<double>(fs::file_size(large.Boundary())) / 1048576;
}
BENCHMARK(JobUpdate200Tables)
    ->Arg(12)
    ->Arg(48)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Least);

// The update and one read and write of boundary.dat right after each other, so that both meet the same
// load on a shared machine: each side's least times and fresh pages, and the ratios of the times (the
// goal: at most 3).
void UpdateToReadAndWrite(benchmark::State& state) {
    const LargeCase& large = Large(static_cast<int>(state.range(0)));
    Context context;
    vld::BatchDefinition batch = large.Batch();
    vld::platform::ChangeDirectory((large.root / "cmtwork").string());
    Side readWrite, update;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        readWrite.Time([&] { ReadAndWrite(large.Boundary()); });
        update.Time([&] { Update(context.ctx, batch); });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    vld::platform::ChangeDirectory(context.previous);
    const double iterations = static_cast<double>(state.iterations());
    vld::bench::CountSides(state, "read_write", readWrite, "update", update);
    state.counters["read_write_faults"] = static_cast<double>(readWrite.faults) / iterations;
    state.counters["update_faults"] = static_cast<double>(update.faults) / iterations;
}
BENCHMARK(UpdateToReadAndWrite)
    ->Arg(12)
    ->Arg(48)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same 200 tables written the way the entity file operations write them: the file read and
// written again for every change.
void WriteAfterEveryChange(benchmark::State& state) {
    Context context;
    const LargeCase& large = Large(static_cast<int>(state.range(0)));
    vld::platform::ChangeDirectory((large.root / "cmtwork").string());
    for (auto _ : state) {
        for (int k = 0; k < kSubParameters; ++k) {
            std::string body = vld::EntityFile::ReadEntity(large.Boundary(), "FLBO", large.Id(k));
            const std::string rows = vld::CheckAndWritePrnFile(context.ctx.Messages, large.tables[k]);
            body += vld::TablePlaceholder("\r\n");
            vld::EntityFile::ReplaceEntityWithTable(large.Boundary(), "FLBO", large.Id(k), body, rows);
        }
    }
    vld::platform::ChangeDirectory(context.previous);
}
BENCHMARK(WriteAfterEveryChange)->Arg(12)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A job of the demo case: every kind of boundary, lateral and 2D input, and a cross section.
void DemoJob(benchmark::State& state) {
    const fs::path source = fs::path(VLDBATCH_DEMO_DIR);
    const fs::path root = fs::temp_directory_path() / ("vldbatch-demo-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "cmtwork");
    fs::copy(source / "DEMO.lit" / "1", root / "work");
    const auto table = [&](const char* name) { return (source / "tables" / name).string(); };
    using T = vld::enmSubParType;
    const std::vector<std::tuple<T, std::string, std::string>> inputs = {
        {T::flow_qt_boundary, "B1", table("upstream_inflow_high.prn")},
        {T::flow_hc_boundary, "B2", ".8"},
        {T::flow_qtref_boundary, "B3", table("tributary_inflow_wet.prn")},
        {T::flow_latndc, "N3", "3.5"},
        {T::flow_latbrt, "L1", table("industrial_discharge_peak.prn")},
        {T::flow_latbrref, "L2", "T1"},
        {T::flow_latdic, "R2", ".001"},
        {T::ovlboundnode_hc, "OB1", "1.4"},
        {T::ovlboundline_qt, "OL1", table("floodplain_inflow.prn")},
        {T::ovlinitpoint, "OI1", ".3"},
        {T::_1d_flow_profile_def, "P4", "PD1"},
    };
    vld::BatchDefinition batch;
    batch.WorkDir = (root / "work").string();
    for (const auto& [type, id, value] : inputs) {
        batch.Parameters.push_back({false, id, 1, {{{{value, false, {}}}, type, id, id}}});
    }
    batch.NumberOfJobs = 1;
    batch.JobClassIndex.Recreate(1, batch.NumberOfParameters());
    for (int set = 1; set <= batch.NumberOfParameters(); ++set) {
        batch.JobClassIndex(1, set) = 1;
    }
    Context context;
    vld::platform::ChangeDirectory((root / "cmtwork").string());
    for (auto _ : state) {
        Update(context.ctx, batch);
    }
    vld::platform::ChangeDirectory(context.previous);
    fs::remove_all(root);
}
BENCHMARK(DemoJob)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Least);

// The side-by-side comparison again with the memory of earlier runs kept in the process (malloc neither
// trims nor unmaps it), as in a long batch run, so that both sides are timed without first touches of
// fresh pages. Registered last: the setting stays.
void UpdateToReadAndWrite_WarmMemory(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    UpdateToReadAndWrite(state);
}
BENCHMARK(UpdateToReadAndWrite_WarmMemory)
    ->Arg(12)
    ->Arg(48)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
