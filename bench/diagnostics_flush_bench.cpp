// The diagnostics file over a long run: per job the lines a job of the demo adds in a run without
// /nodebug, flushed where the run flushes them. Counts the bytes this program wrote (/proc/self/io, nothing
// else writes here) against the file's final size, and times the first and the last 100 jobs' lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "services/Reporter.h"
#include "services/clsXMLFloxDiagnostics.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reads the wchar: field of /proc/self/io as whitespace-separated key and value tokens. That field
// counts the bytes this process passed to write calls, whether or not they have reached the disk.
// Returns 0 when the field is missing.
double WrittenBytes() {
    std::ifstream io("/proc/self/io");
    for (std::string key, value; io >> key >> value;) {
        if (key == "wchar:") {
            return std::stod(value);
        }
    }
    return 0;
}

// What a job of the demo adds, with the flushes of its run.
void AddJobLines(vld::clsXMLFloxDiagnostics& diagnostics, int job) {
    // Adds eleven lines per job, with one explicit Flush after the ninth line and before the two
    // result lines.
    const std::string number = std::to_string(job);
    const std::string name = "Job " + number;
    diagnostics.AddLine(3, "Started with Job nr. " + number + ", " + name, true, true);
    diagnostics.AddLine(4, "Updating input values for parameter Upstream inflow", false, true);
    diagnostics.AddLine(
        4, "Updating input values for sub parameter Discharge of the river entering at N1, B1 with value: 15",
        false, true);
    diagnostics.AddLine(4, "Updating input values for parameter Sea level", false, true);
    diagnostics.AddLine(
        4, "Updating input values for sub parameter Water level at the mouth, N5, B2 with value: 0.45", false,
        true);
    diagnostics.AddLine(3, "Updating of input file conversion completed.", false, true);
    diagnostics.AddLine(4, "Simulate started for Job " + number + ", " + name, false, true);
    diagnostics.AddLine(4, "Simulate call = \"/opt/suite/demo_simulator\" --return-file simulate.rtn", false,
                        true);
    diagnostics.AddLine(4, "Simulate run dir = /data/projects/demo/DEMO.lit/cmtwork", false, true);
    diagnostics.Flush();
    diagnostics.AddLine(4, "Option [General]logLargeBalanceErrorAsWarning=0", true, true);
    diagnostics.AddLine(4, "Simulate finished for Job " + number + " with return code 0", true, true);
}

// Runs once per job count. A new diagnostics object is started in each iteration, and the folder
// is named after the process id.
void BM_DiagnosticsOverJobs(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / ("vldbatch-diag-bench-" + std::to_string(::getpid()));
    vld::bench::SilentSink sink;
    vld::Reporter messages(sink);
    messages.BatchMode = true;
    double written = 0;
    double firstJobs = 0;
    double lastJobs = 0;
    for (auto _ : state) {
        vld::clsXMLFloxDiagnostics diagnostics(messages);
        diagnostics.Start((folder / "diagnostics" / "vldbatch_diagnostics.xml").string(), true);
        // Taken after Start, so whatever Start writes is not counted in written.
        const double before = WrittenBytes();
        for (int job = 1; job <= jobs; ++job) {
            const auto start = Clock::now();
            AddJobLines(diagnostics, job);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            // Sums the time of jobs 1 to 100 and of the last 100 jobs; both counters below divide
            // by 100. With 500 jobs these are jobs 1–100 and 401–500, and the two ranges never
            // overlap for any of the registered counts.
            firstJobs += job <= 100 ? seconds : 0;
            lastJobs += job > jobs - 100 ? seconds : 0;
        }
        written = WrittenBytes() - before;
    }
    // The size is read after the loop, once the last iteration's diagnostics object has gone out
    // of scope.
    const double size =
        static_cast<double>(fs::file_size(folder / "diagnostics" / "vldbatch_diagnostics.xml"));
    state.counters["file_MB"] = size / 1e6;
    state.counters["written_MB"] = written / 1e6;
    // Bytes written per byte the file finally holds. A value above 1 means more was written than
    // the file keeps.
    state.counters["written_per_size"] = written / size;
    state.counters["first100_us_per_job"] = firstJobs / 100 * 1e6;
    state.counters["last100_us_per_job"] = lastJobs / 100 * 1e6;
    state.counters["last_per_first"] = lastJobs / firstJobs;
    // Removes the diagnostics folder after every counter has been read.
    fs::remove_all(folder);
}

// 500, 2000 and 6000 jobs, each run once, show whether the per-job cost grows with the file.
BENCHMARK(BM_DiagnosticsOverJobs)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(6000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
