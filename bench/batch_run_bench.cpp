// VldBatch's own cost per job: the demo case run in command-line mode with the stand-ins of the replace
// call and of the simulator, a small model that runs in about a millisecond and writes the job's result
// files. Everything else of a job is VldBatch's: input update, simulate.ini, the runner, return codes,
// results, the stored work directory and the diagnostics file. The times between the starts of
// consecutive jobs give the per-job times; the two programs' start-to-exit time, measured alone in the
// same folder, is what is not VldBatch's. The resident memory is read as the jobs go by.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchSupport.h"
#include "app/OpenBatchFile.h"
#include "batch/BatchJobs.h"
#include "platform/Process.h"
#include "run/AppContext.h"
#include "run/BatchRun.h"
#include "services/ProgramSettings.h"

namespace {

using vld::bench::SilentSink;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// When each job started, and the resident memory every so many jobs.
class TimingObserver : public vld::RunObserver {
  public:
    explicit TimingObserver(int memoryEvery) : memoryEvery_(memoryEvery) {}
    void JobStarted(int job) override {
        starts.push_back(Clock::now());
        if (job % memoryEvery_ == 0) {
            residentKb.push_back(ResidentKilobytes());
            heapBytes.push_back(static_cast<double>(mallinfo2().uordblks));
        }
    }
    void StatusText(const std::string& text) override {
        if (text == "Post processing..") {
            starts.push_back(Clock::now());  // the end of the last job
        }
    }

    std::vector<Clock::time_point> starts;
    std::vector<long> residentKb;
    std::vector<double> heapBytes;  // in use, without what the allocator keeps free

  private:
    int memoryEvery_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::vector<double> Milliseconds(const std::vector<Clock::time_point>& starts) {
    std::vector<double> times;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        times.push_back(std::chrono::duration<double, std::milli>(starts[i] - starts[i - 1]).count());
    }
    return times;
}

std::string DemoSimulator() {
    return "\"" VLDBATCH_SUITE_DIR "/demo_simulator\" --return-file simulate.rtn";
}

std::string ReplaceCall() {
    return "\"" VLDBATCH_SUITE_DIR "/replace_call\" --return-file replace.rtn";
}

// A copy of the demo whose ini points at the built stand-ins, made the current directory.
class DemoCopy {
  public:
    DemoCopy() : dir_(fs::temp_directory_path() / ("vldbatch-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::copy(VLDBATCH_DEMO_DIR, dir_, fs::copy_options::recursive);
        std::stringstream ini;
        ini << std::ifstream(dir_ / "vldbatch.ini").rdbuf();
        std::string text = ini.str();
        for (std::size_t at = text.find("@SUITE_DIR@"); at != std::string::npos;
             at = text.find("@SUITE_DIR@")) {
            text.replace(at, 11, VLDBATCH_SUITE_DIR);
        }
        std::ofstream(dir_ / "vldbatch.ini", std::ios::binary) << text;
        fs::current_path(dir_);
    }
    ~DemoCopy() {
        fs::current_path(fs::temp_directory_path());
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    DemoCopy(const DemoCopy&) = delete;
    DemoCopy& operator=(const DemoCopy&) = delete;

  private:
    fs::path dir_;
};

// The demo batch with its upstream inflow in jobs / 2 classes: jobs in all with the two sea levels.
void PrepareContext(vld::AppContext& ctx, bool noDebug) {
    ctx.Messages.BatchMode = true;
    ctx.NoDebugOption = noDebug;
    ctx.ProgramIniFile = fs::absolute("vldbatch.ini").string();
    ctx.FileNames = std::make_unique<vld::clsFileNames>(ctx.ProgramIniFile);
    ctx.Settings = vld::LoadProgramSettings(ctx.Messages, ctx.ProgramIniFile);
    ctx.Messages.Diagnostics = std::make_unique<vld::clsXMLFloxDiagnostics>(ctx.Messages);
    ctx.Messages.Diagnostics->Start(fs::absolute("diagnostics/vldbatch_diagnostics.xml").string(), true);
}

void WithJobs(vld::AppContext& ctx, int jobs) {
    vld::ParameterSet& inflow = ctx.Batch.Parameters[0];
    inflow.NumberOfClasses = jobs / 2;
    inflow.SubParameters[0].Classes.resize(static_cast<std::size_t>(jobs / 2));
    for (int k = 0; k < jobs / 2; ++k) {
        inflow.SubParameters[0].Classes[static_cast<std::size_t>(k)].Value = std::to_string(10 + k % 90);
    }
    vld::GenerateJobs(ctx.Messages, ctx.Batch, {});
}

// Arguments: number of jobs, /nodebug (1) or not (0), store the work directories (1) or not (0), and
// whether the replace call and the simulator run (1) or no program is started at all (0), which leaves
// VldBatch's work alone.
void BM_JobOwnCost(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    const DemoCopy demo;
    SilentSink sink;
    vld::AppContext ctx(sink);
    PrepareContext(ctx, state.range(1) != 0);
    if (!vld::OpenBatchFile(ctx, "demo.xml") || !vld::StartBatchRun(ctx)) {  // real results to collect
        state.SkipWithError("the demo batch did not run");
        return;
    }
    ctx.Settings.SimulateCall = state.range(3) != 0 ? DemoSimulator() : "";
    ctx.Batch.StoreWorkDir = state.range(2) != 0;
    WithJobs(ctx, jobs);
    TimingObserver observer(std::max(1, jobs / 10));
    ctx.Observer = &observer;
    const long before = ResidentKilobytes();
    for (auto _ : state) {
        if (!vld::StartBatchRun(ctx)) {
            state.SkipWithError("the batch run failed");
        }
    }
    const std::vector<double> times = Milliseconds(observer.starts);
    state.counters["jobs"] = static_cast<double>(times.size());
    state.counters["job_median_ms"] = Median(times);
    state.counters["job_min_ms"] = *std::min_element(times.begin(), times.end());
    state.counters["job_max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["rss_before_MB"] = static_cast<double>(before) / 1024;
    state.counters["rss_first_tenth_MB"] = static_cast<double>(observer.residentKb.front()) / 1024;
    state.counters["rss_last_tenth_MB"] = static_cast<double>(observer.residentKb.back()) / 1024;
    state.counters["rss_growth_per_job_B"] =
        static_cast<double>(observer.residentKb.back() - observer.residentKb.front()) * 1024 /
        (jobs - std::max(1, jobs / 10));
    state.counters["heap_growth_per_job_B"] =
        (observer.heapBytes.back() - observer.heapBytes.front()) / (jobs - std::max(1, jobs / 10));
}

// What the replace call and the simulator take, started one after the other and waited for alone in the
// case manager's work directory of the demo run.
void BM_ProgramsAlone(benchmark::State& state) {
    const DemoCopy demo;
    SilentSink sink;
    vld::AppContext ctx(sink);
    PrepareContext(ctx, true);
    if (!vld::OpenBatchFile(ctx, "demo.xml") || !vld::StartBatchRun(ctx)) {  // a model to simulate
        state.SkipWithError("the demo batch did not run");
        return;
    }
    fs::current_path("DEMO.lit/cmtwork");
    vld::platform::ProcessLauncher& launcher = vld::platform::SystemProcessLauncher();
    for (auto _ : state) {
        for (const std::string& program : {ReplaceCall(), DemoSimulator()}) {
            vld::platform::Process process;
            std::string error;
            if (!launcher.Start(program, 0, process, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            std::vector<vld::platform::Process> running{process};
            launcher.WaitForAll(running, std::chrono::seconds(10));
        }
    }
}

BENCHMARK(BM_JobOwnCost)
    ->ArgsProduct({{200}, {0, 1}, {1}, {0, 1}})
    ->Args({10000, 1, 0, 1})
    ->ArgNames({"jobs", "nodebug", "store", "programs"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ProgramsAlone)->Apply(vld::bench::TwoHundredStarts);

}  // namespace
