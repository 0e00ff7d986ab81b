// Speed and memory of the PI time-series exchange on a file of about 200 MB: 140 series of 20,000
// hourly events with flags. The baseline is a bare libxml2 SAX2 pass over the same file with
// callbacks that do nothing, fed the same way as the reader: the practical limit of the parser.
//
// Run: pi_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// (the "min" rows are the figures); PI_BENCH_DIR chooses where the files go (default /tmp).

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "pi/PiSeriesReader.h"
#include "pi/PiSeriesWriter.h"
#include "pi/SaxPushParser.h"
#include "run/AppContext.h"

namespace {

using vld::bench::Least;
using vld::bench::ProcStatusKb;
using vld::bench::ResetPeakRss;
using vld::bench::SilentSink;

constexpr int kSeries = 140;
constexpr int kEvents = 20000;

std::string BenchDir() {
    const char* dir = std::getenv("PI_BENCH_DIR");
    std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/vldbatch-pi-bench";
    std::filesystem::create_directories(path);
    return path;
}

float ValueOf(int series, int event) {
    return static_cast<float>((series * 7919 + event * 104729) % 100000) / 997.0f;
}

std::string SeriesHeader(int series) {
    char text[640];
    std::snprintf(
        text, sizeof text,
        "    <series>\n        <header>\n            <type>instantaneous</type>\n"
        "            <locationId>LOC%03d</locationId>\n            <parameterId>H.meting</parameterId>\n"
        "            <timeStep unit=\"second\" multiplier=\"3600\"/>\n"
        "            <startDate date=\"2009-01-01\" time=\"00:00:00\"/>\n"
        "            <endDate date=\"2011-04-14\" time=\"07:00:00\"/>\n"
        "            <missVal>-999.0</missVal>\n        </header>\n",
        series);
    return text;
}

// The PI file with events, and a twin with the values in a companion file.
struct Files {
    std::string xml, companionXml, companionBin;
};

const Files& BenchFiles() {
    static Files files = [] {
        Files f{BenchDir() + "/events.xml", BenchDir() + "/companion.xml", BenchDir() + "/companion.bin"};
        if (std::filesystem::exists(f.xml) && std::filesystem::exists(f.companionBin)) {
            return f;
        }
        std::ofstream xml(f.xml, std::ios::binary), cxml(f.companionXml, std::ios::binary),
            bin(f.companionBin, std::ios::binary);
        const char* head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TimeSeries version=\"1.2\">\n";
        xml << head;
        cxml << head;
        std::vector<float> values(kEvents);
        for (int s = 0; s < kSeries; ++s) {
            xml << SeriesHeader(s);
            cxml << SeriesHeader(s) << "    </series>\n";
            std::string events;
            for (int e = 0; e < kEvents; ++e) {
                vld::DateTimeParts p =
                    vld::SplitTimestamp(vld::MakeTimestamp({2009, 1, 1, 0, 0, 0}) + e * 3600LL);
                values[e] = ValueOf(s, e);
                char line[160];
                std::snprintf(line, sizeof line,
                              "        <event date=\"%04d-%02d-%02d\" time=\"%02d:00:00\" value=\"%.7g\" "
                              "flag=\"%d\"/>\n",
                              p.year, p.month, p.day, p.hour, values[e], e % 3);
                events += line;
            }
            xml << events << "    </series>\n";
            bin.write(reinterpret_cast<const char*>(values.data()), kEvents * 4);
        }
        xml << "</TimeSeries>\n";
        cxml << "</TimeSeries>\n";
        return f;
    }();
    return files;
}

// One pass over the file with callbacks that do nothing.
void BarePass(const std::string& path) {
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startDocument = [](void*) {};
    sax.endDocument = [](void*) {};
    sax.startElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                            int, const xmlChar**) {};
    sax.endElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*) {};
    sax.characters = [](void*, const xmlChar*, int) {};
    sax.ignorableWhitespace = sax.characters;
    vld::SaxPushParser parser(sax, nullptr, path);
    benchmark::DoNotOptimize(parser.ParseFile(path));
}

void BareSax2Pass(benchmark::State& state) {
    const std::string& path = BenchFiles().xml;
    for (auto _ : state) {
        BarePass(path);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BareSax2Pass)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", Least);

void ReadSeries(benchmark::State& state, const std::string& path, int64_t bytes) {
    SilentSink sink;
    vld::AppContext ctx(sink);
    double peakMb = 0, dataMb = 0;
    for (auto _ : state) {
        std::vector<vld::clsSeries> series;
        std::string error;
        ResetPeakRss();
        long before = ProcStatusKb("VmRSS:");
        if (!vld::getSeriesFromXML(ctx.Messages, path, series, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        peakMb = (ProcStatusKb("VmHWM:") - before) / 1024.0;
        int64_t values = 0;
        for (const vld::clsSeries& s : series) {
            values += s.lValCounter();
        }
        dataMb = static_cast<double>(values) * (sizeof(float) + sizeof(vld::Timestamp) + sizeof(int32_t)) /
                 1048576;
    }
    // Peak: the growth of the resident set during the read. Data: what the series hold, counted at
    // 4 + 8 + 4 bytes per value for value, time and flag (flags take memory only when read).
    state.counters["peak_MB"] = peakMb;
    state.counters["data_MB"] = dataMb;
    state.SetBytesProcessed(state.iterations() * bytes);
}

void getSeriesFromXML_Events(benchmark::State& state) {
    const std::string& path = BenchFiles().xml;
    ReadSeries(state, path, static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(getSeriesFromXML_Events)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Least);

// The bare pass and the read one right after the other, so that both meet the same load on a shared
// machine: each side's least time and the ratio of the two.
void ReadToBarePass(benchmark::State& state) {
    const std::string& path = BenchFiles().xml;
    SilentSink sink;
    vld::AppContext ctx(sink);
    double bare = 1e9, read = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        BarePass(path);
        auto middle = std::chrono::steady_clock::now();
        std::vector<vld::clsSeries> series;
        std::string error;
        vld::getSeriesFromXML(ctx.Messages, path, series, error);
        auto end = std::chrono::steady_clock::now();
        bare = std::min(bare, std::chrono::duration<double>(middle - start).count());
        read = std::min(read, std::chrono::duration<double>(end - middle).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["read_ms"] = read * 1e3;
    state.counters["read_to_bare"] = read / bare;
}
BENCHMARK(ReadToBarePass)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

// Bytes processed: the companion file's size.
void getSeriesFromXML_Companion(benchmark::State& state) {
    const Files& files = BenchFiles();
    ReadSeries(state, files.companionXml,
               static_cast<int64_t>(std::filesystem::file_size(files.companionBin)));
}
BENCHMARK(getSeriesFromXML_Companion)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Least);

// The reads again with the memory of earlier reads kept in the process (malloc neither trims nor
// unmaps it), so that the reader's own work is timed without the first touch of fresh pages, which
// costs a virtual machine up to 20 us per 4 KB page. Registered last: the setting stays.
void ReadOnceKeepingMemory(const std::string& path) {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    SilentSink sink;
    vld::AppContext ctx(sink);
    std::vector<vld::clsSeries> series;
    std::string error;
    vld::getSeriesFromXML(ctx.Messages, path, series, error);
}

void getSeriesFromXML_Events_WarmMemory(benchmark::State& state) {
    ReadOnceKeepingMemory(BenchFiles().xml);
    getSeriesFromXML_Events(state);
}

void getSeriesFromXML_Companion_WarmMemory(benchmark::State& state) {
    ReadOnceKeepingMemory(BenchFiles().companionXml);
    getSeriesFromXML_Companion(state);
}

// The same 140 series written: as events (bytes processed: the file written) and into a companion.
vld::ResultData BenchBlock() {
    std::vector<std::string> locations;
    std::vector<vld::Timestamp> times;
    for (int s = 0; s < kSeries; ++s) {
        char id[16];
        std::snprintf(id, sizeof id, "LOC%03d", s);
        locations.push_back(id);
    }
    for (int e = 0; e < kEvents; ++e) {
        times.push_back(vld::MakeTimestamp({2009, 1, 1, 0, 0, 0}) + e * 3600LL);
    }
    vld::ResultData data(locations, {"H.meting"}, times);
    for (int s = 0; s < kSeries; ++s) {
        for (int e = 0; e < kEvents; ++e) {
            data.values.at(s + 1, 1, e + 1) = ValueOf(s, e);
        }
    }
    return data;
}

void WritePIXmlFile(benchmark::State& state) {
    SilentSink sink;
    vld::AppContext ctx(sink);
    const vld::ResultData data = BenchBlock();
    const bool companion = state.range(0) != 0;
    const std::string path = BenchDir() + (companion ? "/written-companion.xml" : "/written.xml");
    for (auto _ : state) {
        vld::PiExportSelection selection;
        vld::PiError error;
        bool useCompanion = companion;
        if (!vld::WritePIXmlFile(ctx.Messages, path, {}, data, 1, useCompanion, selection, error)) {
            state.SkipWithError(error.description.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(WritePIXmlFile)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("companion")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Least);

BENCHMARK(getSeriesFromXML_Events_WarmMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Least);
BENCHMARK(getSeriesFromXML_Companion_WarmMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Least);

}  // namespace
