// The rainfall-runoff inputs on a large case, each against a plain read and write of the files it
// changes:
//   RRJobUpdate      one job of 100 DEMD and 100 DISC tables into an industry.tbl of 20,000 tables and
//                    100 seepage swaps in an unpaved.3b of 20,000 areas
//   BoundTblFile     bound3b.tbl of 2,000 nodes from a PI file of 2 parameters x 5,000 steps per node
//                    (values in the companion file); also the peak memory the conversion added
//   RestartCopy      a flow restart of 1 GB copied into the work directory, against cp
// Counters: ratio = the routine's least time / the plain work's least time; for the job update also
// cpu_ratio, the same for processor time, and the two least processor times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BenchSupport.h"
#include "modelinput/JobInputUpdate.h"
#include "modelinput/RRDefinitionLists.h"
#include "pi/PiSeriesReader.h"
#include "pi/RRTableConversion.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"

namespace {

namespace fs = std::filesystem;
using vld::bench::SilentSink;

// Each benchmark gets its own folder under one named after this process's id, so two runs at once
// never share files; for example, the job case on process 4242 lands in
// vldbatch-rr-bench-4242/job.
fs::path Root(const std::string& name) {
    const fs::path root =
        fs::temp_directory_path() / ("vldbatch-rr-bench-" + std::to_string(getpid())) / name;
    fs::create_directories(root);
    return root;
}

// Removes a benchmark's folder, and the folder of this run once it is empty.
void RemoveCase(const fs::path& root) {
    std::error_code ec;
    // The error_code overloads report failures instead of throwing, so removing the parent simply
    // does nothing while another benchmark's folder is still inside it.
    fs::remove_all(root, ec);
    fs::remove(root.parent_path(), ec);
}

// Elapsed time on the steady clock, which only moves forward and is not changed by adjustments to
// the wall clock.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of work, the kernel's included: steadier than the elapsed time on a shared machine.
double ProcessorSeconds(const std::function<void()>& work) {
    const double start = vld::bench::ThreadSeconds();
    work();
    return vld::bench::ThreadSeconds() - start;
}

// A plain read and write of each file, written as every model file is (a temporary file renamed over
// the old one): the least a rewrite of them can cost.
void ReadAndWrite(const std::vector<fs::path>& files) {
    // Each copy goes to a ".plain" sibling, so the file the routine under test works on is left as
    // it was.
    for (const fs::path& file : files) {
        const std::optional<std::string> text = vld::platform::ReadWholeFile(file.string());
        std::string error;
        if (!text || !vld::platform::WriteFileAtomically(file.string() + ".plain", *text, error)) {
            // A file that cannot be read or written ends the whole run rather than giving a floor
            // for less work.
            std::abort();
        }
    }
}

// Builds one TBLE block of hourly rows: row r is dated day 1 + r/24 at hour r%24 and holds (seed +
// r) % 90 plus one half. So row 25 with seed 7 reads '2005/01/02;01:00:00' 32.5 0 <.
std::string Table(int rows, int seed) {
    std::string table = "TBLE\r\n";
    for (int r = 0; r < rows; ++r) {
        char row[64];
        std::snprintf(row, sizeof row, "'2005/01/%02d;%02d:00:00' %d.5 0 <\r\n", 1 + r / 24, r % 24,
                      (seed + r) % 90);
        table += row;
    }
    return table;
}

struct RRCase {
    // The case is built on disk: work holds the model files the job changes, and cmtwork is the
    // folder the update is run from.
    RRCase() : root(Root("job")) {
        fs::create_directories(root / "work");
        fs::create_directories(root / "cmtwork");
        std::ofstream industry(root / "work" / "industry.tbl", std::ios::binary);
        // Each pass writes one DEMD and one DISC table, so 10,000 passes give the 20,000 tables,
        // D0..D9999 and C0..C9999, each with 12 hourly rows.
        for (int i = 0; i < 10000; ++i) {
            industry << "DEMD id 'D" << i << "' nm 'demand " << i << "' PDIN 0 0 '' pdin\r\n"
                     << Table(12, i) << "tble demd\r\n";
            industry << "DISC id 'C" << i << "' nm 'discharge " << i << "' PDIN 0 0 '' pdin\r\n"
                     << Table(12, i) << "tble disc\r\n";
        }
        std::ofstream unpaved(root / "work" / "unpaved.3b", std::ios::binary);
        // Areas U0..U19999 each point at seepage S1.
        for (int i = 0; i < 20000; ++i) {
            unpaved
                << "UNPV id 'U" << i << "' na 16 ar " << 1000 + i
                << " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ga 1000 lv 1 co 3 su 0 sd 'ST1' sp 'S1' ic 'I1' ed 'E1' "
                   "ad 'A1' ig 1 'G1' unpv\r\n";
        }
        // The two seepage definitions share the name clay and differ only in id, so the lists
        // below tell them apart: clay goes with S1 and clay_S2 with S2.
        std::ofstream(root / "work" / "unpaved.sep", std::ios::binary)
            << "SEEP id 'S1' nm 'clay' co 1 sp .5 seep\r\nSEEP id 'S2' nm 'clay' co 1 sp 6 seep\r\n";
        // substr(6) drops the 6-character "TBLE\r\n" header, so table.prn holds only the 48 rows,
        // two days of hourly values, that every demand and discharge subparameter below names as
        // its table.
        std::ofstream(root / "table.prn", std::ios::binary) << Table(48, 7).substr(6);
        lists.Of(vld::RRDefinitionKind::Seepage).Add("clay", "S1");
        lists.Of(vld::RRDefinitionKind::Seepage).Add("clay_S2", "S2");
        vld::ParameterSet set;
        set.NumberOfClasses = 1;
        const std::string table = (root / "table.prn").string();
        // Spreading the ids by 97 and 199 touches tables D0..D9603, C0..C9603 and areas
        // U0..U19701, all inside the files and scattered through them; e.g. i = 3 names D291, C291
        // and U597.
        for (int i = 0; i < 100; ++i) {
            const std::string n = std::to_string(i * 97);
            set.SubParameters.push_back(
                {{{table, false, {}}}, vld::enmSubParType::rr_indusdemandtable, "", "D" + n});
            set.SubParameters.push_back(
                {{{table, false, {}}}, vld::enmSubParType::rr_indusdischargetable, "", "C" + n});
            set.SubParameters.push_back({{{"clay_S2", false, {}}},
                                         vld::enmSubParType::rr_up_seepdef,
                                         "",
                                         "U" + std::to_string(i * 199) + " 'Seepage definition'"});
        }
        batch = vld::bench::OneJobBatch((root / "work").string(), set);
    }
    fs::path root;
    vld::RRDefinitionLists lists;
    vld::BatchDefinition batch;
};

void RRJobUpdate(benchmark::State& state) {
    // Static, so the large files are written once per process, on the first call, before any timed
    // loop.
    static RRCase c;
    SilentSink sink;
    vld::AppContext ctx(sink);
    ctx.Messages.QuietRun = true;
    vld::JobInputSettings settings = ctx.JobInput();
    // The settings point at the case's seepage lists, so the update sees the clay and clay_S2
    // entries.
    settings.RRLists = &c.lists;
    const fs::path current = fs::current_path();
    // The update runs with cmtwork as the current folder; the folder in use before is restored
    // after the loop.
    fs::current_path(c.root / "cmtwork");
    std::vector<double> update, plain, updateCpu, plainCpu;
    for (auto _ : state) {
        vld::RainEventData rain;
        // The processor clock is read around the same timed call, so one update run yields both
        // its elapsed and its processor time.
        const double cpu = vld::bench::ThreadSeconds();
        update.push_back(Seconds([&] {
            if (!vld::UpdateDataFilesForCurrentJob(ctx.Messages, settings, c.batch, 1, rain)) {
                state.SkipWithError("the update failed");
            }
        }));
        updateCpu.push_back(vld::bench::ThreadSeconds() - cpu);
        // The plain work is run twice, once on the processor clock and once on the elapsed clock,
        // so each measure has a run of its own.
        plainCpu.push_back(ProcessorSeconds([&] {
            ReadAndWrite({c.root / "work" / "industry.tbl", c.root / "work" / "unpaved.3b"});
        }));
        plain.push_back(Seconds([&] {
            ReadAndWrite({c.root / "work" / "industry.tbl", c.root / "work" / "unpaved.3b"});
        }));
    }
    fs::current_path(current);
    // Least gives the best of the ten runs on each side; an update whose best is 300 ms against a
    // plain best of 100 ms gives ratio 3.
    state.counters["ratio"] = vld::bench::Least(update) / vld::bench::Least(plain);
    state.counters["cpu_ratio"] = vld::bench::Least(updateCpu) / vld::bench::Least(plainCpu);
    state.counters["update_cpu_ms"] = 1000 * vld::bench::Least(updateCpu);
    state.counters["plain_cpu_ms"] = 1000 * vld::bench::Least(plainCpu);
    RemoveCase(c.root);
}
// A fixed ten iterations, so each of the four vectors holds ten times.
BENCHMARK(RRJobUpdate)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

struct BoundaryCase {
    // 2,000 nodes times 2 parameters gives 4,000 series of 5,000 hourly steps each.
    static constexpr int kNodes = 2000;
    static constexpr int kSteps = 5000;
    BoundaryCase() : root(Root("bound")) {
        std::ofstream model(root / "bound3b.tbl", std::ios::binary);
        for (int i = 0; i < kNodes; ++i) {
            // Each node N0..N1999 starts with a single-row table.
            model << "BN_T id 'N" << i << "' nm 'node " << i
                  << "' PDIN 0 0 '' pdin\r\nTBLE\r\n'2005/01/01;00:00:00' 1 0 <\r\ntble bn_t\r\n";
        }
        std::ofstream xml(root / "bound.xml", std::ios::binary);
        std::ofstream bin(root / "bound.bin", std::ios::binary);
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TimeSeries version=\"1.2\">\n";
        std::vector<float> values(kSteps);
        for (int i = 0; i < kNodes; ++i) {
            for (const char* parameter : {"H.hoogte", "Chloride"}) {
                // The end date is the start plus 4,999 hours: 208 days and 7 hours after 1 January
                // 2005 is 28 July at 07:00, the last of 5,000 hourly steps.
                xml << "<series><header><type>instantaneous</type><locationId>N" << i
                    << "</locationId><parameterId>" << parameter
                    << "</parameterId><timeStep unit=\"second\" multiplier=\"3600\"/><startDate "
                       "date=\"2005-01-01\" "
                       "time=\"00:00:00\"/><endDate date=\"2005-07-28\" "
                       "time=\"07:00:00\"/><missVal>-999</missVal>"
                       "</header></series>\n";
                for (int s = 0; s < kSteps; ++s) {
                    // Values cycle from 0.00 to 9.99 in steps of 0.01 as (i + s) % 1000 rises;
                    // node 3 at step 1000 holds 0.03.
                    values[s] = static_cast<float>((i + s) % 1000) / 100.0f;
                }
                // Each series adds 5,000 four-byte floats, 20,000 bytes, written in the order of
                // its header, so the companion file totals 4,000 × 20,000 = 80,000,000 bytes.
                bin.write(reinterpret_cast<const char*>(values.data()), kSteps * 4);
            }
        }
        xml << "</TimeSeries>\n";
    }
    fs::path root;
};

void BoundTblFile(benchmark::State& state) {
    static BoundaryCase c;
    SilentSink sink;
    vld::Reporter messages(sink);
    messages.QuietRun = true;
    const std::string model = (c.root / "bound3b.tbl").string();
    // The unconverted model is kept in memory so each iteration can restore it.
    const std::string original = vld::platform::ReadWholeFile(model).value();
    std::vector<double> convert, plain;
    long peakKb = 0;
    for (auto _ : state) {
        // Restored before each run, so every conversion starts from the same single-row tables.
        std::ofstream(model, std::ios::binary) << original;
        // The peak resident size is reset and the current size taken, so VmHWM minus the starting
        // VmRSS after the call is what the conversion added; peakKb keeps the largest over the
        // iterations.
        vld::bench::ResetPeakRss();
        const long before = vld::bench::ProcStatusKb("VmRSS:");
        convert.push_back(Seconds([&] {
            if (!vld::ConvertXML2RR_BoundTblFile(messages, model, (c.root / "bound.xml").string())) {
                state.SkipWithError("the conversion failed");
            }
        }));
        peakKb = std::max(peakKb, vld::bench::ProcStatusKb("VmHWM:") - before);
        // The floor for the conversion: parsing the XML into series plus one read and write of the
        // model file.
        plain.push_back(Seconds([&] {
            std::vector<vld::clsSeries> series;
            std::string error;
            vld::getSeriesFromXML(messages, (c.root / "bound.xml").string(), series, error);
            ReadAndWrite({model});
        }));
    }
    state.counters["ratio"] = vld::bench::Least(convert) / vld::bench::Least(plain);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    // 4,000 series × 5,000 steps × 12 bytes is 240,000,000 bytes, about 228.9 MB.
    state.counters["series_MB"] =
        2.0 * BoundaryCase::kNodes * BoundaryCase::kSteps * 12 / 1048576.0;  // value and time
    // Measured after the last conversion, so this is the size of the converted file.
    state.counters["file_MB"] = static_cast<double>(fs::file_size(model)) / 1048576.0;
    RemoveCase(c.root);
}
BENCHMARK(BoundTblFile)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void RestartCopy(benchmark::State& state) {
    const fs::path root = Root("restart");
    fs::create_directories(root / "work");
    fs::create_directories(root / "cmtwork");
    fs::create_directories(root / "saved");
    std::ofstream(root / "work" / "settings.dat", std::ios::binary)
        << "[InitialConditions]\r\nFromRestart=-1\r\n";
    {
        // 1,024 blocks of 1 MiB make a restart file of 1 GiB; the inner scope closes both streams,
        // so the data is flushed before any copy is timed.
        std::ofstream rdf(root / "saved" / "big.rdf", std::ios::binary);
        const std::string block(1 << 20, 'r');
        for (int i = 0; i < 1024; ++i) {
            rdf << block;
        }
        std::ofstream(root / "saved" / "big.rda", std::ios::binary) << "levels";
    }
    vld::ParameterSet set;
    set.NumberOfClasses = 1;
    // The restart is named by the path without its extension, the stem that big.rdf and big.rda
    // share.
    set.SubParameters.push_back(
        {{{(root / "saved" / "big").string(), false, {}}}, vld::enmSubParType::flowrestart, "", ""});
    vld::BatchDefinition batch = vld::bench::OneJobBatch((root / "work").string(), set);
    SilentSink sink;
    vld::AppContext ctx(sink);
    ctx.Messages.QuietRun = true;
    ctx.RunFromTempDirWithoutCMT = true;  // no case registry: the copy alone
    const vld::JobInputSettings settings = ctx.JobInput();
    const fs::path current = fs::current_path();
    // As in the job update, cmtwork is the current folder while the restart is copied.
    fs::current_path(root / "cmtwork");
    std::vector<double> copy, cp;
    long peakKb = 0;
    for (auto _ : state) {
        vld::RainEventData rain;
        ::sync();  // each copy starts without the other's data still waiting for the disk
        vld::bench::ResetPeakRss();
        const long before = vld::bench::ProcStatusKb("VmRSS:");
        copy.push_back(Seconds([&] {
            if (!vld::UpdateDataFilesForCurrentJob(ctx.Messages, settings, batch, 1, rain)) {
                state.SkipWithError("the restart failed");
            }
        }));
        peakKb = std::max(peakKb, vld::bench::ProcStatusKb("VmHWM:") - before);
        // cp is run through std::system, so its time also covers starting a shell.
        const std::string command =
            "cp " + (root / "saved" / "big.rdf").string() + " " + (root / "cp.rdf").string();
        ::sync();
        cp.push_back(Seconds([&] {
            if (std::system(command.c_str()) != 0) {
                state.SkipWithError("cp failed");
            }
        }));
    }
    fs::current_path(current);
    RemoveCase(root);
    // The ratio of least times, as in the other benchmarks; a copy of 2.0 s against cp's 1.6 s
    // reads 1.25.
    state.counters["ratio"] = vld::bench::Least(copy) / vld::bench::Least(cp);
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
// Only three iterations, since each one copies 1 GiB twice.
BENCHMARK(RestartCopy)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
