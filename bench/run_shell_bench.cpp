// The runner's own cost: one program that exits at once, started and waited for per call. Each
// repetition is one call, so the median over the repetitions is the median time per call.
#include <benchmark/benchmark.h>

#include "app/AppContext.h"
#include "app/RunShell.h"

namespace {

class SilentSink : public vld::MessageSink {
  public:
    int ShowMessageBox(const std::string&, int, const std::string&) override { return vld::Answer::Ok; }
};

void BM_RunShellTasks(benchmark::State& state) {
    SilentSink sink;
    vld::AppContext ctx(sink);
    std::vector<vld::ShellTask> tasks(1);
    tasks[0].CommandLine = "/bin/true";
    for (auto _ : state) {
        vld::RunShellTasks(ctx, tasks);
        if (tasks[0].Started == 0) {
            state.SkipWithError("the program did not start");
        }
    }
}

BENCHMARK(BM_RunShellTasks)
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
