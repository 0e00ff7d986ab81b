// The side view's merged result file: 20 stored result files of 5,000 locations x 2 parameters x
// 1,000 steps merged into one of 5,000 locations x 20 jobs x 1,000 steps, against the work it cannot
// do without: reading each file's first parameter and writing a target of the merged size, timed in
// turns in the same run. Counters: both least times, their ratio (goal: at most 1.5), and the merge's
// resident peak against its budget: the merged values + one file's first parameter + 30 MB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/viewers/MergeJobResultFiles.h"
#include "results/ResultFileObject.h"
#include "services/Reporter.h"

namespace {

using namespace vld;
namespace fs = std::filesystem;

constexpr int kFiles = 20;
constexpr int kLocations = 5000;
constexpr int kSteps = 1000;

// The stored files, written once for all repetitions.
class StoredFiles {
  public:
    StoredFiles()
        : folder(fs::temp_directory_path() / ("merge_results_bench." + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        std::vector<std::string> ids;
        for (int l = 1; l <= kLocations; ++l) {
            ids.push_back("point " + std::to_string(l));
        }
        std::vector<Timestamp> times;
        for (int t = 0; t < kSteps; ++t) {
            times.push_back(MakeTimestamp({2005, 1, 1, 0, 0, 0}) + 600 * t);
        }
        ResultData data(ids, {"Water level", "Discharge"}, times);
        ResultFileObject results;
        for (int job = 1; job <= kFiles; ++job) {
            for (int t = 1; t <= kSteps; ++t) {
                std::span<float> step = data.values.Step(t);
                for (std::size_t i = 0; i < step.size(); ++i) {
                    step[i] = static_cast<float>(job) + 0.001f * static_cast<float>((i + t) % 997);
                }
            }
            jobs.push_back({job, (folder / ("Job" + std::to_string(job) + ".his")).string(),
                            "job " + std::to_string(job)});
            results.PutData(jobs.back().file, data, {"stored job", "", ""});
        }
    }
    ~StoredFiles() { fs::remove_all(folder); }

    std::string Target() const { return (folder / "tmpHis.his").string(); }

    fs::path folder;
    std::vector<JobResultFile> jobs;
};

void ReadFirstParametersAndWrite(const StoredFiles& stored) {
    ResultFileObject results;
    ResultData data;
    std::vector<std::string> labels;
    for (const JobResultFile& job : stored.jobs) {
        results.Open(job.file, job.file);
        std::vector<std::string> parameters;
        results.GetParameters(job.file, parameters);
        results.GetData(job.file, {{}, {parameters.front()}, {}}, data);
        results.Close(job.file);
        labels.push_back(job.label);
    }
    ResultData target(data.locations, labels, data.times);
    results.PutData(stored.Target(), target, {"", "", ""});
}

void BM_MergeJobResultFiles(benchmark::State& state) {
    static StoredFiles stored;
    bench::SilentSink sink;
    Reporter messages(sink);
    bench::Side merge;
    bench::Side baseline;
    for (auto _ : state) {
        baseline.Time([&] { ReadFirstParametersAndWrite(stored); });
        merge.Time(
            [&] { benchmark::DoNotOptimize(MergeJobResultFiles(messages, stored.jobs, stored.Target())); });
    }
    bench::CountSides(state, "read_and_write", baseline, "merge", merge);
    const long before = bench::ProcStatusKb("VmRSS:");
    bench::ResetPeakRss();
    MergeJobResultFiles(messages, stored.jobs, stored.Target());
    const double megabyte = 1024.0 * 1024.0;
    state.counters["merge_peak_mb"] = static_cast<double>(bench::ProcStatusKb("VmHWM:") - before) / 1024.0;
    state.counters["budget_mb"] =
        (4.0 * kLocations * kSteps * kFiles + 4.0 * kLocations * kSteps) / megabyte + 30.0;
}
BENCHMARK(BM_MergeJobResultFiles)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
