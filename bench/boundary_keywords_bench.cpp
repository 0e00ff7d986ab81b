// A job's update of 200 tables in a boundary.dat of 13 MB that holds 1D boundaries (FLBO) and 2D line
// boundaries (D2LI) side by side: the tables of both keywords in turn against the tables of 1D
// boundaries only. The goal: the two keywords take at most 1.5 times as long as the one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "BenchSupport.h"
#include "modelinput/JobInputUpdate.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"

namespace {

using vld::bench::Side;
using vld::bench::SilentSink;

namespace fs = std::filesystem;

constexpr int kPairs = 10000;  // of a 1D and a 2D boundary
constexpr int kRows = 20;
constexpr int kEdits = 200;

std::string Row(int hour, int value) {
    char row[64];
    std::snprintf(row, sizeof row, "'2005/01/%02d;%02d:00:00' %d.%d <\r\n", 1 + hour / 24, hour % 24,
                  value / 10, value % 10);
    return row;
}

std::string Id(const char* keyword, int pair) {
    return keyword + std::to_string(pair);
}

// A 1D and a 2D boundary with a discharge table each, pair by pair, in boundary.dat and network.cn of a
// work directory, and one PRN table per edit.
struct TwoKeywordCase {
    TwoKeywordCase()
        : root(fs::temp_directory_path() / ("vldbatch-keywords-bench-" + std::to_string(getpid()))) {
        fs::create_directories(root / "work");
        fs::create_directories(root / "cmtwork");
        std::ofstream network(root / "work" / "network.cn", std::ios::binary);
        std::ofstream boundaries(root / "work" / "boundary.dat", std::ios::binary);
        for (int i = 0; i < kPairs; ++i) {
            for (const auto& [keyword, closing] : {std::pair{"FLBO", "flbo"}, std::pair{"D2LI", "d2li"}}) {
                const std::string id = Id(keyword, i);
                network << keyword << " id '" << id << "' ci 'N" << i << "' " << closing << "\r\n";
                boundaries << keyword << " id '" << id
                           << "' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\nTBLE\r\n";
                for (int r = 0; r < kRows; ++r) {
                    boundaries << Row(r, (i + r) % 500);
                }
                boundaries << "tble " << closing << "\r\n";
            }
        }
        for (int k = 0; k < kEdits; ++k) {
            const std::string table = (root / ("table" + std::to_string(k) + ".prn")).string();
            std::ofstream prn(table, std::ios::binary);
            for (int r = 0; r < kRows; ++r) {
                prn << Row(r, k + r);
            }
            tables.push_back(table);
        }
    }
    ~TwoKeywordCase() { fs::remove_all(root); }

    // One parameter set of kEdits table sub-parameters spread over the file: every one on a 1D boundary,
    // or 1D and 2D boundaries in turn.
    vld::BatchDefinition Batch(bool bothKeywords) const {
        vld::ParameterSet set{false, "Inflows", 1, {}};
        for (int k = 0; k < kEdits; ++k) {
            const bool twoD = bothKeywords && k % 2 == 1;
            const int pair = k * (kPairs / kEdits);
            set.SubParameters.push_back(
                {{{tables[k], false, {}}},
                 twoD ? vld::enmSubParType::ovlboundline_qt : vld::enmSubParType::flow_qt_boundary,
                 "Q",
                 Id(twoD ? "D2LI" : "FLBO", pair)});
        }
        return vld::bench::OneJobBatch((root / "work").string(), std::move(set));
    }

    fs::path root;
    std::vector<std::string> tables;
};

// Both updates right after each other in every iteration, so that both meet the same load on a shared
// machine, and each first in every other iteration, so that neither always meets the other's writes
// still going to disk: each side's least times and their ratios.
void TwoKeywordsToOne(benchmark::State& state) {
    const TwoKeywordCase large;
    SilentSink sink;
    vld::AppContext ctx(sink);
    ctx.RunFromTempDirWithoutCMT = true;
    const std::string previous = vld::platform::CurrentDirectory();
    vld::platform::ChangeDirectory((large.root / "cmtwork").string());
    vld::BatchDefinition one = large.Batch(false);
    vld::BatchDefinition two = large.Batch(true);
    const auto update = [&](vld::BatchDefinition& batch) {
        if (!vld::UpdateDataFilesForCurrentJob(ctx.Messages, ctx.JobInput(), batch, 1, ctx.RainEvent)) {
            std::abort();
        }
    };
    Side oneKeyword, twoKeywords;
    bool oneFirst = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (oneFirst) {
            oneKeyword.Time([&] { update(one); });
        }
        twoKeywords.Time([&] { update(two); });
        if (!oneFirst) {
            oneKeyword.Time([&] { update(one); });
        }
        oneFirst = !oneFirst;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    vld::platform::ChangeDirectory(previous);
    state.counters["file_MB"] =
        static_cast<double>(fs::file_size(large.root / "work" / "boundary.dat")) / 1e6;
    vld::bench::CountSides(state, "one_keyword", oneKeyword, "two_keywords", twoKeywords);
}
BENCHMARK(TwoKeywordsToOne)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
