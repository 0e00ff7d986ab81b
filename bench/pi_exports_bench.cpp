// Speed and memory of the PI exports after a run.
//   ProfileExport: a longitudinal profile of 200 points over every time of a result file. The file is the
//     one VLDBATCH_PROFILE_HIS names (as bench/make_result_file writes it: "Node n" locations, a
//     "Parameter 1"; bench/pi_exports.sh makes a 1 GB one), else a 100 MB file made for the run (500
//     locations x 5 parameters x 10,000 hourly steps). Counters: the whole export, the reading alone
//     (CollectProfileOutput), the writing (the rest), a plain buffered write of the same bytes and the
//     ratio of the two writes; the rise of the resident peak during the export next to the values read.
//   MapStackExport/N: a map stack of N events; time per event and the rise of the resident peak.
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "batch/BatchRecords.h"
#include "results/ResultFileObject.h"
#include "results/ResultFileWriter.h"
#include "run/MapStackExport.h"
#include "run/ProfileExport.h"
#include "services/Reporter.h"

namespace vld {
namespace {

namespace fs = std::filesystem;

// Large blocks come from the system and go back to it when freed, so the resident peak of a step shows the
// memory it needs, not memory an earlier step left in the heap.
const bool kReturnFreedMemory =
    mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1 && mallopt(M_TRIM_THRESHOLD, 128 * 1024) == 1;

// Starts a new resident peak, so the next VmHWM tells the peak of what ran in between.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A size of /proc/self/status in kilobytes: "VmHWM" the resident peak, "VmRSS" the resident size now.
long StatusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return 0;
}

// A folder for the run's files, removed with them at the end.
class BenchFolder {
  public:
    BenchFolder() : path_(fs::temp_directory_path() / ("vldbatch-pi-exports-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

fs::path Folder() {
    static const BenchFolder folder;
    return folder.path();
}

std::string ResultFile() {
    if (const char* given = std::getenv("VLDBATCH_PROFILE_HIS")) {
        return given;
    }
    const std::string path = (Folder() / "profile.his").string();
    if (!fs::exists(path)) {
        constexpr int kLocations = 500, kParameters = 5, kSteps = 10000;
        std::vector<std::string> locations, parameters;
        for (int l = 1; l <= kLocations; ++l) {
            locations.push_back("Node " + std::to_string(l));
        }
        for (int p = 1; p <= kParameters; ++p) {
            parameters.push_back("Parameter " + std::to_string(p));
        }
        const Timestamp start = MakeTimestamp({2024, 1, 1, 0, 0, 0});
        ResultFileWriter writer;
        writer.Begin(path, {"Benchmark input", "", ""}, locations, parameters, start, 3600);
        std::vector<float> values(kLocations * kParameters);
        for (int t = 0; t < kSteps; ++t) {
            for (std::size_t i = 0; i < values.size(); ++i) {
                values[i] = static_cast<float>(i % 97) + static_cast<float>(t) / 1000.0f;
            }
            writer.AppendStep(start + Timestamp{t} * 3600, values);
        }
        writer.Finish();
    }
    return path;
}

LongitudinalProfileOutput ProfileOfPoints(int points, int locations) {
    LongitudinalProfileOutput output;
    output.OutputFileName = (Folder() / "profile.xml").string();
    output.GeoDatum = "Local";
    Profile& profile = output.Profiles.emplace_back();
    profile.LocationId = "river";
    profile.ParameterId = "H.sim";
    profile.VeldoFile = 1;
    profile.VeldoParameterID = "Parameter 1";
    for (int i = 0; i < points; ++i) {
        const int node = 1 + i * (locations / points);
        profile.VeldoPoints.push_back({"Node " + std::to_string(node), std::to_string(node * 100) + " m"});
    }
    return output;
}

void ProfileExport(benchmark::State& state) {
    if (!kReturnFreedMemory) {
        state.SkipWithError("the heap cannot be set to return freed memory");
    }
    bench::SilentSink sink;
    Reporter messages(sink);
    const std::string his = ResultFile();
    ResultFileObject results;
    results.Open(his, his);
    std::vector<std::string> locations;
    results.GetLocations(his, {}, locations);
    const LongitudinalProfileOutput output = ProfileOfPoints(200, static_cast<int>(locations.size()));
    const ProfileSources sources{Folder().string(), [&](int) { return his; }};
    bench::Side whole, reading, plain;
    long peak = 0, values = 0;
    for (auto _ : state) {
        ProfileValues read;
        reading.Time([&] {
            CollectProfileOutput(messages, output.Profiles[0].VeldoPoints, read, his, "Parameter 1");
        });
        values = static_cast<long>(read.data.values.Locations()) * read.data.values.Times() * 4 / 1024;
        read = {};
        const long before = StatusKilobytes("VmRSS");
        ResetPeak();
        whole.Time([&] {
            if (!CreateLongProfile(messages, output, 1, sources)) {
                state.SkipWithError("the profile was not written");
            }
        });
        peak = StatusKilobytes("VmHWM") - before;
        std::ifstream in(output.OutputFileName, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        plain.Time([&] {
            std::FILE* out = std::fopen((Folder() / "plain.xml").c_str(), "wb");
            for (std::size_t at = 0; at < bytes.size(); at += 4096) {
                std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(4096, bytes.size() - at), out);
            }
            std::fclose(out);
        });
        state.counters["file_mb"] = static_cast<double>(bytes.size()) / 1e6;
    }
    const double writing = whole.elapsed - reading.elapsed;
    state.counters["export_ms"] = whole.elapsed * 1e3;
    state.counters["read_ms"] = reading.elapsed * 1e3;
    state.counters["write_ms"] = writing * 1e3;
    state.counters["plain_write_ms"] = plain.elapsed * 1e3;
    state.counters["write_ratio"] = writing / plain.elapsed;
    state.counters["peak_rise_kb"] = static_cast<double>(peak);
    state.counters["values_kb"] = static_cast<double>(values);
}
BENCHMARK(ProfileExport)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void MapStackExport(benchmark::State& state) {
    bench::SilentSink sink;
    Reporter messages(sink);
    const fs::path settings = Folder() / "settings.dat";
    std::ofstream(settings)
        << "[Timesteps]\nVeldoSeconds=600\n[Overland Flow]\nAsciiOutput=-1\nMAPOutputTimesteps=6\n";
    MapStack stack;
    stack.MapStackActive = true;
    stack.FileName = (Folder() / "maps.xml").string();
    stack.FileMask = "depth????.asc";
    const Timestamp start = MakeTimestamp({2000, 1, 1, 0, 0, 0});
    const MapStackSources sources{settings.string(), "", Folder().string(), start,
                                  start + (state.range(0) - 1) * 3600};
    long peak = 0;
    bench::Side side;
    for (auto _ : state) {
        const long before = StatusKilobytes("VmRSS");
        ResetPeak();
        side.Time([&] {
            if (!CreateMapStack(messages, stack, sources)) {
                state.SkipWithError("the map stack was not written");
            }
        });
        peak = StatusKilobytes("VmHWM") - before;
    }
    state.counters["peak_rise_kb"] = static_cast<double>(peak);
    state.counters["ns_per_event"] = side.elapsed * 1e9 / static_cast<double>(state.range(0));
}
BENCHMARK(MapStackExport)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vld
