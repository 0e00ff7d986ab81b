// Collecting the user-defined outputs of one job, as the job loop does after each simulation: 20
// outputs (series, statistics, time shifts) on the two result files of the demo model, whose shape
// the first argument gives in time steps (49: the demo's two days of hourly results).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "platform/FileSystem.h"
#include "results/ResultFileObject.h"
#include "run/AppContext.h"
#include "run/ResultsCollection.h"

namespace {

using vld::bench::SilentSink;

using namespace vld;

ResultData DemoResults(const std::string& prefix, int locations, std::vector<std::string> parameters,
                       int steps) {
    std::vector<std::string> ids;
    for (int l = 1; l <= locations; ++l) {
        ids.push_back(prefix + std::to_string(l));
    }
    std::vector<Timestamp> times;
    for (int t = 0; t < steps; ++t) {
        times.push_back(MakeTimestamp({2005, 1, 1, 0, 0, 0}) + 3600 * t);
    }
    ResultData data(ids, std::move(parameters), times);
    for (int t = 1; t <= steps; ++t) {
        for (int l = 1; l <= locations; ++l) {
            for (int p = 1; p <= data.values.Parameters(); ++p) {
                data.values.at(l, p, t) = static_cast<float>(l + p) + 0.01f * static_cast<float>(t % 97);
            }
        }
    }
    return data;
}

// 20 outputs: on calculation points and reaches, levels and discharges, a quarter of them statistics,
// every fifth with a time shift of six hours.
void AddOutputs(BatchDefinition& batch) {
    for (int i = 1; i <= 20; ++i) {
        OutputDefinition output;
        const bool reach = i % 4 == 0;
        output.OutputFileIdx = reach ? 2 : 1;
        output.OutputID = reach ? "R" + std::to_string(i / 4) : "N" + std::to_string(i);
        output.OutputParamIdx = reach ? 1 : 1 + i % 2;
        output.OutputFunctionIdx = i % 4 == 1 ? 4000 + (i / 4) % 4 + 1 : 0;
        output.OutputTimeShift = i % 5 == 0 ? 0.25 : 0;
        output.OutputExportLocation = "out " + std::to_string(i);
        batch.Outputs.push_back(output);
    }
}

void CollectOneJob(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vldbatch_collection_bench";
    std::filesystem::create_directories(dir);
    ResultFileObject writer;
    writer.PutData((dir / "calcpnt.his").string(), DemoResults("N", 20, {"Water level", "Discharge"}, steps),
                   {"Demo model", "", ""});
    writer.PutData((dir / "reachseg.his").string(), DemoResults("R", 5, {"Discharge"}, steps),
                   {"Demo model", "", ""});

    SilentSink sink;
    AppContext ctx(sink);
    ctx.Messages.BatchMode = true;
    ctx.Settings.OutputOptions = {{"calcpnt.his", "Flow", ""}, {"reachseg.his", "Flow", ""}};
    ctx.Batch.NumberOfJobs = 6;
    ctx.Batch.DataPath = dir.string();
    AddOutputs(ctx.Batch);
    const std::string previous = platform::CurrentDirectory();
    platform::ChangeDirectory(dir.string());
    int job = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetAndStoreResults(ctx, ctx.Batch, job % 6 + 1));
        ++job;
    }
    platform::ChangeDirectory(previous);
    std::filesystem::remove_all(dir);
}

BENCHMARK(CollectOneJob)->Arg(49)->Arg(8760)->Unit(benchmark::kMillisecond);

}  // namespace
