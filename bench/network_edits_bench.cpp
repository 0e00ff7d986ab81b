// The network edits of one job on a large network: 50 dams and 5 dambreaks (or the dambreaks alone) on
// 20,000 grid points (200 reaches) and 20,200 objects, against one read and one write of every file they
// read or change (the goal: at most 3 times that). The files are put back between the turns, outside the
// timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "BenchSupport.h"
#include "casemanager/clsFileNames.h"
#include "entity/ModelFileCache.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/dams/FlowDambreakConstruction.h"
#include "modelinput/dams/clsFlowDam.h"
#include "platform/FileSystem.h"
#include "services/Reporter.h"

namespace {

namespace fs = std::filesystem;

using vld::bench::Side;
using vld::bench::SilentSink;

constexpr int kReaches = 200;
constexpr int kPointsPerReach = 100;
constexpr int kStructures = 1000;
constexpr int kDambreaks = 5;
constexpr int kDams = 50;

std::string Point(int reach, int point) {
    return "G" + std::to_string(reach) + "_" + std::to_string(point);
}

// The model files of a network of kReaches straight reaches running east, each with kPointsPerReach grid
// points 10 m apart, kStructures weirs with a day's crest table, cross sections at every tenth point.
std::map<std::string, std::string> NetworkFiles() {
    std::ostringstream gr, obi, tp, cp, cn, cr, profileDat, profileDef, st, structDat, structDef, control,
        boundary;
    for (int r = 0; r < kReaches; ++r) {
        const std::string reach = "R" + std::to_string(r);
        const int y = r * 1000;
        gr << "GRID id '" << reach << "' ci '" << reach << "' re 0 dc 0 gr gr 'GridPoint Table' TBLE\r\n";
        for (int p = 0; p < kPointsPerReach; ++p) {
            gr << p * 10 << " 0 '' '" << Point(r, p) << "' '" << reach << "_" << p << "' " << p * 10 << " "
               << y << " <\r\n";
            obi << "OBID id '" << Point(r, p) << "' ci 'VLD_CHANNEL_GRIDPOINT' obid\r\n";
            if (p % 10 == 0) {
                const std::string section = "P" + std::to_string(r) + "_" + std::to_string(p);
                cr << "CRSN id '" << section << "' nm 'x' ci '" << reach << "' lc " << p * 10 << " crsn\r\n";
                profileDat << "CRSN id '" << section << "' di 'PD1' rl -3 crsn\r\n";
                profileDef << "CRDS id '" << section
                           << "' nm 'x' ty 1 bl -3 bw 20 bs 1 aw 30 sw 0 gl 0 gu 0 crds\r\n";
            }
        }
        gr << "tble grid\r\n";
        obi << "OBID id '" << reach << "' ci 'VLD_CHANNEL' obid\r\n";
        tp << "NODE id 'U" << r << "' nm '' px 0 py " << y << " node\r\nNODE id 'D" << r
           << "' nm '' px 990 py " << y << " node\r\nBRCH id '" << reach << "' nm '' bn 'U" << r << "' en 'D"
           << r << "' al 990 brch\r\n";
        cp << "BRCH id '" << reach << "' cp 1 ct bc\r\nTBLE\r\n495 90 <\r\ntble brch\r\n";
        cn << "FLBO id 'U" << r << "' ci 'U" << r << "' flbo\r\n";
        boundary << "FLBO id 'U" << r << "' st 0 ty 0 h_ wd 0 1.5 0 flbo\r\n";
    }
    for (int s = 0; s < kStructures; ++s) {
        const std::string id = "S" + std::to_string(s);
        st << "STRU id '" << id << "' nm 'weir' ci 'R" << s % kReaches << "' lc 55 stru\r\n";
        structDat << "STRU id '" << id << "' nm 'weir' dd '" << id << "' ca 1 cj '" << id << "' stru\r\n";
        structDef << "STDS id '" << id << "' nm 'weir' ty 6 cl .5 cw 25 ce 1 sc 1 rt 0 stds\r\n";
        control << "CNTL id '" << id << "' nm 'crest' ct 0 ac 1 ca 0 cf 1 mc 0 bl 1 ti tv\r\nTBLE\r\n";
        for (int h = 0; h < 24; ++h) {
            control << "'2024/03/05;" << (h < 10 ? "0" : "") << h << ":00:00' .5 <\r\n";
        }
        control << "tble cntl\r\n";
    }
    return {
        {"network.gr", gr.str()},          {"network.obi", obi.str()},        {"network.tp", tp.str()},
        {"network.cp", cp.str()},          {"network.cn", cn.str()},          {"network.cr", cr.str()},
        {"profile.dat", profileDat.str()}, {"profile.def", profileDef.str()}, {"network.st", st.str()},
        {"struct.dat", structDat.str()},   {"struct.def", structDef.str()},   {"control.def", control.str()},
        {"boundary.dat", boundary.str()}};
}

// A PI file of count series of four hourly values, at the locations and with the values given.
std::string PiFile(int count, const std::function<std::string(int)>& location, const std::string& parameter,
                   const std::function<std::string(int hour)>& value) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TimeSeries version=\"1.2\">\n";
    for (int k = 0; k < count; ++k) {
        xml += "<series><header><type>instantaneous</type><locationId>" + location(k) +
               "</locationId><parameterId>" + parameter +
               "</parameterId><timeStep unit=\"second\" multiplier=\"3600\"/>"
               "<startDate date=\"2024-03-05\" time=\"00:00:00\"/>"
               "<endDate date=\"2024-03-05\" time=\"03:00:00\"/><missVal>-999</missVal></header>";
        for (int h = 0; h < 4; ++h) {
            xml += "<event date=\"2024-03-05\" time=\"0" + std::to_string(h) + ":00:00\" value=\"" +
                   value(h) + "\"/>";
        }
        xml += "</series>\n";
    }
    return xml + "</TimeSeries>\n";
}

// kDambreaks breaches at grid points spread over the network.
std::string DambreakFile() {
    return PiFile(
        kDambreaks, [](int d) { return Point(d * 37, 50); }, "Breach",
        [](int hour) { return std::string(hour < 2 ? "0" : "1"); });
}

// kDams dams on reach segments spread over the network.
std::string DamFile() {
    return PiFile(
        kDams, [](int d) { return "R" + std::to_string(d * 4 + 1) + "_" + std::to_string(20 + d); }, "H",
        [](int hour) { return std::to_string(hour + 1); });
}

struct LargeNetwork {
    LargeNetwork()
        : root(fs::temp_directory_path() / ("vldbatch-network-bench-" + std::to_string(getpid()))) {
        fs::create_directories(root / "work");
        fs::create_directories(root / "cmtwork");
        std::ofstream(root / "dambreaks.xml", std::ios::binary) << DambreakFile();
        std::ofstream(root / "dams.xml", std::ios::binary) << DamFile();
        Restore();
    }
    ~LargeNetwork() { fs::remove_all(root); }

    // Puts the files back as they were before the edits.
    void Restore() const {
        for (const auto& [name, content] : files) {
            std::ofstream(root / "work" / name, std::ios::binary) << content;
        }
    }
    std::string Work(const std::string& name) const { return (root / "work" / name).string(); }

    std::map<std::string, std::string> files = NetworkFiles();
    fs::path root;
};

void ReadAndWriteAll(const LargeNetwork& network) {
    for (const auto& entry : network.files) {
        const std::string path = network.Work(entry.first);
        std::optional<std::string> content = vld::platform::ReadWholeFile(path);
        std::string error;
        if (!content || !vld::platform::WriteFileAtomically(path, *content, error)) {
            std::abort();
        }
    }
}

void Edits(const LargeNetwork& network, bool withDams) {
    SilentSink sink;
    vld::Reporter messages{sink};
    vld::clsFileNames names{""};
    vld::JobInputSettings settings{names, "", ".", false};
    vld::BatchDefinition batch;
    batch.WorkDir = network.Work("");
    vld::ModelFileCache files;
    vld::JobUpdate update{messages, settings, batch, batch.WorkDir, files};
    std::string error;
    bool damsMade = false;
    if ((withDams && (!vld::WriteFlowDamConstruction(update, batch.WorkDir,
                                                     (network.root / "dams.xml").string(), damsMade) ||
                      !damsMade)) ||
        !vld::WriteFlowDambreakConstruction(update, (network.root / "dambreaks.xml").string()) ||
        !update.networkChanged || !update.FlushFiles(error)) {
        std::abort();
    }
}

// Both sides in turns, so that they meet the same load on a shared machine: each side's least times and
// the ratio of the edits to the bare read and write. Argument 1: with the dams.
void EditsToReadAndWrite(benchmark::State& state) {
    static const LargeNetwork network;
    const std::string previous = vld::platform::CurrentDirectory();
    vld::platform::ChangeDirectory((network.root / "cmtwork").string());
    Side readWrite, edits;
    for (auto _ : state) {
        network.Restore();
        const auto start = std::chrono::steady_clock::now();
        readWrite.Time([&] { ReadAndWriteAll(network); });
        edits.Time([&] { Edits(network, state.range(0) == 1); });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    vld::platform::ChangeDirectory(previous);
    vld::bench::CountSides(state, "read_write", readWrite, "edits", edits);
    // Fresh memory pages: each costs a virtual machine a fault, as much as thousands of instructions.
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["read_write_faults"] = static_cast<double>(readWrite.faults) / iterations;
    state.counters["edits_faults"] = static_cast<double>(edits.faults) / iterations;
    std::size_t bytes = 0;
    for (const auto& entry : network.files) {
        bytes += entry.second.size();
    }
    state.counters["files_MB"] = static_cast<double>(bytes) / 1048576;
}
BENCHMARK(EditsToReadAndWrite)->Arg(0)->Arg(1)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
