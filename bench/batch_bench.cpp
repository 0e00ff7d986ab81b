// Speed and memory of the batch definition: job generation and the XML batch file.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "BenchSupport.h"
#include "batch/BatchJobs.h"
#include "batch/ClassicBatchFile.h"
#include "batch/XmlBatchFile.h"
#include "run/AppContext.h"
#include "run/BatchFile.h"
#include "services/MessageSink.h"

namespace {

using vld::bench::SilentSink;

// Live and peak heap bytes, counted by the replaced global allocation functions below.
std::atomic<long long> liveBytes{0};
// Raised by Count whenever liveBytes passes it, and lowered only when a benchmark resets it to the
// present live count.
std::atomic<long long> peakBytes{0};

// Adds sign times the usable size of the block, which can exceed the size asked for. Null pointers
// change nothing. The loop stores now into peakBytes only while it is larger. A failed
// compare_exchange_weak reloads peak, so the loop ends once the stored peak is at least now.
void Count(void* pointer, long long sign) {
    if (pointer) {
        const long long now = liveBytes += sign * static_cast<long long>(malloc_usable_size(pointer));
        for (long long peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
        }
    }
}

// Parameter sets whose class counts multiply to the wanted number of jobs.
vld::BatchDefinition BatchWithSets(const std::vector<int>& classes, int subParametersPerSet) {
    // Builds one parameter set per entry of classes, each described as "Set 1", "Set 2" and so on
    // from the size after emplace_back.
    vld::BatchDefinition batch;
    for (const int count : classes) {
        vld::ParameterSet& set = batch.Parameters.emplace_back();
        set.Description = "Set " + std::to_string(batch.Parameters.size());
        set.NumberOfClasses = count;
        for (int j = 0; j < subParametersPerSet; ++j) {
            vld::SubParameter& subParameter = set.SubParameters.emplace_back();
            // Sub-parameters alternate. Even j is a level boundary whose class values are k * 0.5
            // as text (k = 3 gives "1.500000"). Odd j is a discharge boundary whose class values
            // are file names ("q3.prn").
            subParameter.Type =
                j % 2 ? vld::enmSubParType::flow_qt_boundary : vld::enmSubParType::flow_hc_boundary;
            subParameter.ObjectID = "B" + std::to_string(j);
            for (int k = 1; k <= count; ++k) {
                subParameter.Classes.emplace_back().Value =
                    j % 2 ? "q" + std::to_string(k) + ".prn" : std::to_string(k * 0.5);
            }
        }
    }
    return batch;
}

void BM_GenerateJobs(benchmark::State& state) {
    SilentSink sink;
    vld::AppContext ctx(sink);
    // Six sets of ten classes each, with one sub-parameter per set.
    vld::BatchDefinition batch = BatchWithSets({10, 10, 10, 10, 10, 10}, 1);
    long long peak = 0;
    for (auto _ : state) {
        // Emptying the index in each iteration makes GenerateJobs build it anew. Resetting
        // peakBytes to the live count makes peak the growth during this generation alone.
        batch.JobClassIndex = {};
        peakBytes = liveBytes.load();
        const long long before = liveBytes;
        vld::GenerateJobs(ctx.Messages, batch, {});
        peak = peakBytes - before;
        // Reads the last job's entry for the sixth set, so the generated matrix is used.
        benchmark::DoNotOptimize(batch.JobClassIndex(batch.NumberOfJobs, 6));
    }
    state.counters["jobs"] = batch.NumberOfJobs;
    // NumberOfJobs × 6 sets × 4 bytes, in MB; 10,000 jobs give 0.24.
    state.counters["matrix_MB"] = batch.NumberOfJobs * 6 * 4 / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(BM_GenerateJobs)->Unit(benchmark::kMillisecond);

// A batch of 20 parameter sets with 100 sub-parameters in all and 10,000 jobs, in the given format.
class BatchFileFixture : public benchmark::Fixture {
  public:
    // The folder is named after the process id, and Maindir points into it. Twenty sets, the first
    // four of ten classes and the rest of one, give 10 × 10 × 10 × 10 = 10,000 jobs. Every job
    // gets a 1-based name.
    void SetUp(const benchmark::State&) override {
        folder = std::filesystem::temp_directory_path() / ("vldbatch-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        ctx.Environment.Maindir = folder.string();
        std::vector<int> classes(20, 1);
        classes[0] = classes[1] = classes[2] = classes[3] = 10;
        batch = BatchWithSets(classes, 5);
        vld::GenerateJobs(ctx.Messages, batch, {});
        for (int job = 1; job <= batch.NumberOfJobs; ++job) {
            batch.JobName.Set(job, "Job " + std::to_string(job));
        }
        batch.DataPath = (folder / "data").string();
    }
    // Removes the folder with every batch file a benchmark wrote into it.
    void TearDown(const benchmark::State&) override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    SilentSink sink;
    vld::AppContext ctx{sink};
    vld::BatchDefinition batch;
    // Handed to the loaders as the base-case confirmation; it always answers true.
    const vld::ConfirmBaseCase noCaseManager = [] { return true; };
};

// Each iteration rewrites the same file. Its size is read after the loop.
BENCHMARK_DEFINE_F(BatchFileFixture, WriteXml)(benchmark::State& state) {
    batch.BatchFile = (folder / "batch.xml").string();
    for (auto _ : state) {
        vld::Write_XML_File(ctx.Messages, ctx.Environment, batch);
    }
    state.counters["file_MB"] = std::filesystem::file_size(batch.BatchFile) / 1e6;
}
BENCHMARK_REGISTER_F(BatchFileFixture, WriteXml)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(BatchFileFixture, LoadXml)(benchmark::State& state) {
    batch.BatchFile = (folder / "batch.xml").string();
    // Written once before the loop, so only loading is timed. Each iteration loads into a fresh
    // definition and fails unless the 10,000 jobs of SetUp come back.
    vld::Write_XML_File(ctx.Messages, ctx.Environment, batch);
    for (auto _ : state) {
        vld::BatchDefinition loaded;
        loaded.BatchFile = batch.BatchFile;
        if (!vld::Load_XML_File(ctx.Messages, ctx.Environment, loaded, noCaseManager) ||
            loaded.NumberOfJobs != 10000) {
            state.SkipWithError("load failed");
        }
    }
}
BENCHMARK_REGISTER_F(BatchFileFixture, LoadXml)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(BatchFileFixture, WriteClassic)(benchmark::State& state) {
    // The classic format, timed the same way as the XML writer.
    batch.BatchFile = (folder / "batch.vbf").string();
    for (auto _ : state) {
        vld::Write_VBF_File(ctx.Messages, ctx.Environment, batch);
    }
    state.counters["file_MB"] = std::filesystem::file_size(batch.BatchFile) / 1e6;
}
BENCHMARK_REGISTER_F(BatchFileFixture, WriteClassic)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(BatchFileFixture, LoadClassic)(benchmark::State& state) {
    batch.BatchFile = (folder / "batch.vbf").string();
    // Written once before the loop, as for the XML load.
    vld::Write_VBF_File(ctx.Messages, ctx.Environment, batch);
    for (auto _ : state) {
        vld::BatchDefinition loaded;
        loaded.BatchFile = batch.BatchFile;
        if (!vld::Load_VBF_File(ctx.Messages, ctx.Environment, loaded, noCaseManager) ||
            loaded.NumberOfJobs != 10000) {
            state.SkipWithError("load failed");
        }
    }
}
BENCHMARK_REGISTER_F(BatchFileFixture, LoadClassic)->Unit(benchmark::kMillisecond);

}  // namespace

// Not inlined: an optimised build would otherwise see malloc paired with operator delete, or operator
// new with free, and refuse it.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // A request of zero bytes asks malloc for one byte. malloc(0) may return null, which would
    // otherwise raise bad_alloc for a valid request.
    void* pointer = std::malloc(size ? size : 1);
    if (!pointer) {
        throw std::bad_alloc();
    }
    Count(pointer, 1);
    return pointer;
}
[[gnu::noinline]] void operator delete(void* pointer) noexcept {
    // Count ignores null, and free(nullptr) does nothing, so deleting null is harmless.
    Count(pointer, -1);
    std::free(pointer);
}
[[gnu::noinline]] void operator delete(void* pointer, std::size_t) noexcept {
    // The sized form forwards to the unsized one, so every delete is uncounted the same way.
    operator delete(pointer);
}
