// The editors' lists at the sizes a large model gives, offscreen: the pick list of 100,000 names opened
// and drawn, its filter narrowed key by key, a ctlCombo filled with 100,000 locations, and the base-case
// projects read from 1,000 project folders of 20 cases each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "casemanager/ProjectsWithCases.h"
#include "casemanager/clsFileNames.h"
#include "services/Reporter.h"
#include "ui/QtMessageSink.h"
#include "ui/editors/ctlCombo.h"
#include "ui/editors/frmParameter.h"

namespace {

constexpr int kNames = 100000;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    names.reserve(kNames);
    for (int i = 0; i < kNames; ++i) {
        // 7919 shares no factor with 100,000, so (i * 7919) % 100,000 visits every number from 0
        // to 99,999 once, in scrambled order: i = 1 gives node 7919, i = 13 gives node 2947, and
        // node 99999 is among them.
        names.push_back("Boundary node " + std::to_string((i * 7919) % kNames));
    }
    return names;
}

void BM_PickListOpens(benchmark::State& state) {
    const std::vector<std::string> names = Names();
    for (auto _ : state) {
        // The list is built, shown and grabbed inside the loop, so each iteration times
        // construction and one full paint into a pixmap.
        vld::frmParameter pick(nullptr, names, true, "Select input parameters", "");
        pick.show();
        benchmark::DoNotOptimize(pick.grab());
    }
    state.counters["lines"] = kNames;
}
BENCHMARK(BM_PickListOpens)->Unit(benchmark::kMillisecond);

// One key typed into the filter: the list narrows and is drawn again.
void BM_PickListFilterPerKey(benchmark::State& state) {
    const std::vector<std::string> names = Names();
    vld::frmParameter pick(nullptr, names, true, "Select input parameters", "");
    pick.show();
    // The filter field is found by its object name, txtFilter.
    auto* filter = pick.findChild<QLineEdit*>("txtFilter");
    const QString typed = "node 12345";
    int keys = 0;
    for (auto _ : state) {
        // Lengths cycle through 1 to 10 characters: "n", "no", … "node 12345", then back to "n",
        // so across iterations the list both narrows and widens again.
        filter->setText(typed.left(keys % typed.size() + 1));
        benchmark::DoNotOptimize(pick.grab());
        ++keys;
    }
}
BENCHMARK(BM_PickListFilterPerKey)->Unit(benchmark::kMillisecond);

void BM_ComboFill(benchmark::State& state) {
    std::vector<std::pair<std::string, int>> locations;
    const std::vector<std::string> names = Names();
    for (int i = 0; i < kNames; ++i) {
        // Each location's data is its position plus one, from 1 to 100,000.
        locations.emplace_back(names[static_cast<std::size_t>(i)], i + 1);
    }
    for (auto _ : state) {
        vld::ctlCombo combo;
        combo.AddItems(locations);
        // The name looked up is one that Names() produces, so a matching entry exists.
        combo.SetIndexByText("Boundary node 99999");
        benchmark::DoNotOptimize(combo.GetSelectedItemData());
    }
    state.counters["entries"] = kNames;
}
BENCHMARK(BM_ComboFill)->Unit(benchmark::kMillisecond);

void BM_LoadProjectsWithCases(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path maindir = fs::temp_directory_path() / "vldbatch_projects_bench";
    // Leftovers from an earlier run are removed first, so the check below expects exactly 1,000
    // projects.
    fs::remove_all(maindir);
    for (int p = 0; p < 1000; ++p) {
        // Projects P0.lit..P999.lit, each with case folders 1..20 holding status.cas, and a
        // caselist.cmt naming them 'Case 1'..'Case 20'.
        const fs::path project = maindir / ("P" + std::to_string(p) + ".lit");
        fs::create_directories(project);
        std::ofstream caseList(project / "caselist.cmt", std::ios::binary);
        for (int c = 1; c <= 20; ++c) {
            fs::create_directories(project / std::to_string(c));
            std::ofstream(project / std::to_string(c) / "status.cas") << "[General]\r\nNetworkNew=0\r\n";
            caseList << c << " 'Case " << c << "'\r\n";
        }
    }
    vld::QtMessageSink sink;
    vld::Reporter messages(sink);
    const vld::clsFileNames names((maindir / "vldbatch.ini").string());
    for (auto _ : state) {
        const auto projects = vld::LoadProjectsWithCases(messages, names, maindir.string(), "lit");
        if (projects.size() != 1000 || projects.back().Cases.size() != 20) {
            state.SkipWithError("projects were not read");
        }
    }
    fs::remove_all(maindir);
    state.counters["cases"] = 20000;
}
BENCHMARK(BM_LoadProjectsWithCases)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform is set before the QApplication is built, since Qt picks its platform plugin
    // there; offscreen lets the widgets show and draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
