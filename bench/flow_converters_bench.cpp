// Speed and memory of the flow input converters and the controller writer on large files.
//
// - ConvertXML2FlowBoundaryDat on a boundary.dat of 20,000 FLBO (half with tables of 100 rows) with a PI
//   file of 100 hourly values for 10,000 of them, timed in turns with the PI read plus three plain
//   reads and writes of boundary.dat (the goal: a ratio of at most 1).
// - ConvertXML2FlowLateralDat likewise on 20,000 laterals (10,000 FLNO, 5,000 FLBR, 5,000 FLDI, half of
//   them with tables) named by a network.cn.
// - Peak memory: the growth of the resident set during one conversion, against the series read alone
//   plus twice the model file.
// - A job of 200 controller tables (flow_timecontroller_timetbl) on a control.def of 20,000 CNTL, with
//   network.st and struct.dat of 20,000 structures, against three plain reads and writes of the three
//   files.
//
// Run: flow_converters_bench (the counters hold the least times of the iterations); FLOW_BENCH_DIR
// chooses where the files go (default /tmp).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "modelinput/JobInputUpdate.h"
#include "pi/FlowFileConversions.h"
#include "pi/PiSeriesReader.h"
#include "platform/FileSystem.h"
#include "run/AppContext.h"
#include "services/Reporter.h"

namespace {

using vld::bench::CountSides;
using vld::bench::PeakMb;
using vld::bench::PlainCopy;
using vld::bench::Side;
using vld::bench::SilentSink;

namespace fs = std::filesystem;

constexpr int kEntities = 20000;
constexpr int kRows = 100;
constexpr int kControllerTables = 200;

std::string BenchDir() {
    const char* dir = std::getenv("FLOW_BENCH_DIR");
    std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/vldbatch-flow-bench";
    fs::create_directories(path);
    return path;
}

std::string File(const std::string& name) {
    return BenchDir() + "/" + name;
}

std::string Table(int seed) {
    std::string rows = "TBLE\r\n";
    for (int r = 0; r < kRows; ++r) {
        char row[64];
        std::snprintf(row, sizeof row, "'2005/01/%02d;%02d:00:00' %d.%d <\r\n", 1 + r / 24, r % 24,
                      (seed + r) % 500, r % 10);
        rows += row;
    }
    return rows;
}

// A PI file of 100 hourly values for each id.
void WritePi(const std::string& path, const std::vector<std::string>& ids) {
    std::ofstream xml(path, std::ios::binary);
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TimeSeries version=\"1.2\">\n";
    for (std::size_t s = 0; s < ids.size(); ++s) {
        xml << "  <series>\n    <header>\n      <type>instantaneous</type>\n      <locationId>" << ids[s]
            << "</locationId>\n      <parameterId>Q.fc</parameterId>\n"
               "      <timeStep unit=\"second\" multiplier=\"3600\"/>\n"
               "      <startDate date=\"2005-01-01\" time=\"00:00:00\"/>\n"
               "      <endDate date=\"2005-01-05\" time=\"03:00:00\"/>\n      <missVal>-999</missVal>\n"
               "    </header>\n";
        for (int e = 0; e < kRows; ++e) {
            char event[128];
            std::snprintf(
                event, sizeof event,
                "    <event date=\"2005-01-%02d\" time=\"%02d:00:00\" value=\"%.3f\" flag=\"0\"/>\n",
                1 + e / 24, e % 24, static_cast<double>((s * 31 + e * 7) % 1000) / 7.0);
            xml << event;
        }
        xml << "  </series>\n";
    }
    xml << "</TimeSeries>\n";
}

// boundary.dat of kEntities boundaries, every other one with a table, and a PI file for the even ones.
struct BoundaryFiles {
    BoundaryFiles() {
        std::ofstream out(original, std::ios::binary);
        std::vector<std::string> withSeries;
        for (int i = 0; i < kEntities; ++i) {
            const std::string id = "B" + std::to_string(i);
            if (i % 4 < 2) {
                out << "FLBO id '" << id << "' st 0 ty 1 q_ dt 1 0 0 PDIN 0 0 '' pdin\r\n"
                    << Table(i) << "tble flbo\r\n";
            } else {
                out << "FLBO id '" << id << "' st 0 ty 0 h_ wd 0 1.5 0 flbo\r\n";
            }
            if (i % 2 == 0) {
                withSeries.push_back(id);
            }
        }
        WritePi(xml, withSeries);
    }
    std::string original = File("boundary.original");
    std::string model = File("boundary.dat");
    std::string xml = File("boundaries.xml");
};

// The laterals of a network.cn: nodes, branches and diffuse laterals, half with tables in lateral.dat.
struct LateralFiles {
    LateralFiles() {
        std::ofstream networkOut(network, std::ios::binary);
        std::ofstream out(original, std::ios::binary);
        std::vector<std::string> withSeries;
        for (int i = 0; i < kEntities; ++i) {
            const char* keyword = i < kEntities / 2 ? "FLNO" : i < 3 * kEntities / 4 ? "FLBR" : "FLDI";
            const std::string lower = std::string(keyword) == "FLNO" ? "flno"
                                      : keyword[2] == 'B'            ? "flbr"
                                                                     : "fldi";
            const std::string id = std::string(keyword[2] == 'D' ? "R" : "L") + std::to_string(i);
            networkOut << keyword << " id '" << (keyword[2] == 'D' ? "D" + std::to_string(i) : id) << "' ci '"
                       << id << "' lc 10 " << lower << "\r\n";
            if (i % 4 < 2) {
                out << keyword << " id '" << id << "' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 '' pdin\r\n"
                    << Table(i) << "tble " << lower << "\r\n";
            } else {
                out << keyword << " id '" << id << "' sc 0 lt 0 dc lt 0 1.5 0 " << lower << "\r\n";
            }
            if (i % 2 == 1) {
                withSeries.push_back(id);
            }
        }
        WritePi(xml, withSeries);
    }
    std::string network = File("network.cn");
    std::string original = File("lateral.original");
    std::string model = File("lateral.dat");
    std::string xml = File("laterals.xml");
};

const BoundaryFiles& Boundaries() {
    static const BoundaryFiles files;
    return files;
}

const LateralFiles& Laterals() {
    static const LateralFiles files;
    return files;
}

void ReadSeries(vld::Reporter& messages, const std::string& xml) {
    std::vector<vld::clsSeries> series;
    std::string error;
    if (!vld::getSeriesFromXML(messages, xml, series, error)) {
        std::abort();
    }
}

double FileMb(const std::string& path) {
    return static_cast<double>(fs::file_size(path)) / 1048576;
}

// The converter against the PI read plus three plain reads and writes of the model file; the model file
// is restored from its original before each conversion, outside the timing.
void ConverterToGoal(benchmark::State& state, const std::string& original, const std::string& model,
                     const std::string& xml, const std::function<bool(vld::Reporter&)>& convert) {
    SilentSink sink;
    vld::Reporter messages(sink);
    const std::string scratch = model + ".copy";
    Side goal, converter;
    for (auto _ : state) {
        goal.Time([&] {
            ReadSeries(messages, xml);
            for (int i = 0; i < 3; ++i) {
                PlainCopy(original, scratch);
            }
        });
        PlainCopy(original, model);
        converter.Time([&] {
            if (!convert(messages)) {
                state.SkipWithError("the conversion failed");
            }
        });
    }
    CountSides(state, "read_and_3_copies", goal, "converter", converter);
    PlainCopy(original, model);
    state.counters["series_peak_MB"] = PeakMb([&] { ReadSeries(messages, xml); });
    PlainCopy(original, model);
    state.counters["converter_peak_MB"] = PeakMb([&] { convert(messages); });
    state.counters["model_file_MB"] = FileMb(original);
    state.counters["pi_file_MB"] = FileMb(xml);
}

void BoundaryConverter(benchmark::State& state) {
    const BoundaryFiles& files = Boundaries();
    ConverterToGoal(state, files.original, files.model, files.xml, [&](vld::Reporter& messages) {
        return vld::ConvertXML2FlowBoundaryDat(messages, files.model, files.xml);
    });
}
BENCHMARK(BoundaryConverter)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void LateralConverter(benchmark::State& state) {
    const LateralFiles& files = Laterals();
    // The kept branch laterals pass their tables through the temporary table file of the current directory.
    const std::string previous = vld::platform::CurrentDirectory();
    vld::platform::ChangeDirectory(BenchDir());
    ConverterToGoal(state, files.original, files.model, files.xml, [&](vld::Reporter& messages) {
        return vld::ConvertXML2FlowLateralDat(messages, files.model, files.network, files.xml);
    });
    vld::platform::ChangeDirectory(previous);
}
BENCHMARK(LateralConverter)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// network.st, struct.dat and control.def of kEntities structures with time controllers, every other one
// with a table, and a PRN table per changed controller.
struct ControllerCase {
    ControllerCase() {
        fs::create_directories(work);
        fs::create_directories(BenchDir() + "/cmtwork");
        std::ofstream network(work + "/network.st", std::ios::binary);
        std::ofstream structures(work + "/struct.dat", std::ios::binary);
        std::ofstream controllers(File("control.original"), std::ios::binary);
        for (int i = 0; i < kEntities; ++i) {
            const std::string id = std::to_string(i);
            network << "STRU id 'S" << id << "' nm 'weir " << id << "' ci 'R" << id << "' lc 10 stru\r\n";
            structures << "STRU id 'S" << id << "' nm 'weir " << id << "' dd 'W1' ca 1 cj 'C" << id
                       << "' '-1' '-1' '-1' stru\r\n";
            controllers
                << "CNTL id 'C" << id << "' nm 'crest " << id
                << "' ta 1 0 0 0 gi '##1' '' '' '' ao 1 0 0 0 ct 0 ac 1 ca 0 cf 1 mp 0 ti tv PDIN 0 0 '' "
                   "pdin";
            controllers << (i % 2 == 0 ? "\r\n" + Table(i) + "tble cntl\r\n" : " cntl\r\n");
        }
        vld::ParameterSet set{false, "Crests", 1, {}};
        for (int k = 0; k < kControllerTables; ++k) {
            const std::string table = File("crest" + std::to_string(k) + ".prn");
            std::ofstream prn(table, std::ios::binary);
            prn << Table(k).substr(6);
            set.SubParameters.push_back({{{table, false, {}}},
                                         vld::enmSubParType::flow_timecontroller_timetbl,
                                         "crest",
                                         "S" + std::to_string(k * (kEntities / kControllerTables))});
        }
        batch = vld::bench::OneJobBatch(work, std::move(set));
    }
    std::string work = BenchDir() + "/work";
    vld::BatchDefinition batch;
};

void ControllerTablesJob(benchmark::State& state) {
    static ControllerCase controllers;
    SilentSink sink;
    vld::AppContext ctx(sink);
    ctx.RunFromTempDirWithoutCMT = true;
    const std::string previous = vld::platform::CurrentDirectory();
    vld::platform::ChangeDirectory(BenchDir() + "/cmtwork");
    const std::string control = controllers.work + "/control.def";
    Side goal, update;
    for (auto _ : state) {
        goal.Time([&] {
            for (int i = 0; i < 3; ++i) {
                for (const char* name : {"network.st", "struct.dat"}) {
                    PlainCopy(controllers.work + "/" + name, File(std::string(name) + ".copy"));
                }
                PlainCopy(File("control.original"), File("control.copy"));
            }
        });
        PlainCopy(File("control.original"), control);
        update.Time([&] {
            if (!vld::UpdateDataFilesForCurrentJob(ctx.Messages, ctx.JobInput(), controllers.batch, 1,
                                                   ctx.RainEvent)) {
                state.SkipWithError("the update failed");
            }
        });
    }
    vld::platform::ChangeDirectory(previous);
    CountSides(state, "3_reads_and_writes", goal, "update", update);
    state.counters["control_def_MB"] = FileMb(File("control.original"));
}
BENCHMARK(ControllerTablesJob)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
