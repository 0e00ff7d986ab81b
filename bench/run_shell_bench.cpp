// The runner's own cost: one program that exits at once, started and waited for per call. Each
// repetition is one call, so the median over the repetitions is the median time per call.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "BenchSupport.h"
#include "run/AppContext.h"
#include "services/RunShell.h"

namespace {

using vld::bench::SilentSink;

void BM_RunShellTasks(benchmark::State& state) {
    SilentSink sink;
    vld::AppContext ctx(sink);
    std::vector<vld::ShellTask> tasks(1);
    tasks[0].CommandLine = "/bin/true";
    for (auto _ : state) {
        vld::RunShellTasks(ctx.Messages, *ctx.Observer, ctx.ShellBusy, tasks);
        if (tasks[0].Started == 0) {
            state.SkipWithError("the program did not start");
        }
    }
}

// What starting the program and waiting for it costs without the runner around it.
void BM_SpawnAndWaitOnly(benchmark::State& state) {
    char program[] = "/bin/true";
    char* argv[] = {program, nullptr};
    for (auto _ : state) {
        pid_t id = 0;
        int status = 0;
        if (posix_spawn(&id, program, nullptr, nullptr, argv, nullptr) != 0 ||
            waitpid(id, &status, 0) != id) {
            state.SkipWithError("the program did not start");
        }
    }
}

BENCHMARK(BM_RunShellTasks)->Apply(vld::bench::TwoHundredStarts);
BENCHMARK(BM_SpawnAndWaitOnly)->Apply(vld::bench::TwoHundredStarts);

}  // namespace
