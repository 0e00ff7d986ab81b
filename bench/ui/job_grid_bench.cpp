// The job grid of the main window with a large batch, offscreen: the layout after a load, a jump to the
// last row with its repaint (the view drawn into an image), and every result cell arriving through the
// window's run observer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include "batch/BatchDefinition.h"
#include "run/OutputGridCell.h"
#include "services/Reporter.h"
#include "ui/QtMessageSink.h"
#include "ui/grid/JobGridModel.h"
#include "ui/grid/JobGridView.h"
#include "ui/window/WindowRunObserver.h"

namespace {

constexpr int kJobs = 100000;
constexpr int kSets = 10;  // one sub-parameter each
constexpr int kOutputs = 10;

vld::BatchDefinition LargeBatch() {
    vld::BatchDefinition batch;
    batch.Parameters.resize(kSets);
    for (int set = 0; set < kSets; ++set) {
        vld::ParameterSet& parameters = batch.Parameters[static_cast<std::size_t>(set)];
        parameters.NumberOfClasses = 10;
        parameters.SubParameters.resize(1);
        parameters.SubParameters[0].ObjectID = "B" + std::to_string(set + 1);
        for (int k = 1; k <= 10; ++k) {
            vld::ClassEntry entry;
            entry.Value = std::to_string(k * 1.5);
            parameters.SubParameters[0].Classes.push_back(entry);
        }
    }
    batch.Outputs.resize(kOutputs);
    batch.NumberOfJobs = kJobs;
    batch.JobClassIndex.Recreate(kJobs, kSets);
    batch.JobName.Recreate(kJobs);
    for (int job = 1; job <= kJobs; ++job) {
        for (int set = 1; set <= kSets; ++set) {
            batch.JobClassIndex(job, set) = 1 + (job + set) % 10;
        }
    }
    return batch;
}

struct Window {
    vld::QtMessageSink sink;
    vld::Reporter messages{sink};
    vld::BatchDefinition batch = LargeBatch();
    vld::JobGridModel model{messages};
    vld::JobGridView view;
    Window() {
        view.SetGridModel(&model);
        view.resize(1000, 600);
        view.show();
    }
};

void BM_UpdateOutputGrid(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.model.Rebuild(window.batch, false);
        window.view.ApplyLayout();
    }
}
BENCHMARK(BM_UpdateOutputGrid)->Unit(benchmark::kMillisecond);

void BM_JumpToLastRowAndRepaint(benchmark::State& state) {
    Window window;
    window.model.Rebuild(window.batch, false);
    window.view.ApplyLayout();
    bool bottom = false;
    for (auto _ : state) {
        bottom = !bottom;
        bottom ? window.view.scrollToBottom() : window.view.scrollToTop();
        benchmark::DoNotOptimize(window.view.grab());
    }
}
BENCHMARK(BM_JumpToLastRowAndRepaint)->Unit(benchmark::kMillisecond);

void BM_AllResultCellsThroughTheObserver(benchmark::State& state) {
    Window window;
    window.model.Rebuild(window.batch, false);
    QLabel status;
    QWidget notice;
    vld::WindowRunObserver observer(window.view, status, window.model, notice, {});
    for (auto _ : state) {
        for (int job = 1; job <= kJobs; ++job) {
            for (int output = 1; output <= kOutputs; ++output) {
                observer.GridCellText(job, kSets + 1 + output, vld::GridValueText(job * 0.001f + output));
            }
        }
        window.model.Flush();
        benchmark::DoNotOptimize(window.view.grab());
    }
    state.counters["cells"] = kJobs * kOutputs;
}
BENCHMARK(BM_AllResultCellsThroughTheObserver)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
