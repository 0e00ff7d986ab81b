// Speed and memory of the meteo and water-quality conversions. On a PI file of the PI benchmark's shape
// (about 200 MB: 140 series of 20,000 hourly events, here 70 stations with a wind speed and a wind
// direction series each), each converter is timed in turns with getSeriesFromXML alone, which every
// converter starts with; the ratio is the converter's cost over the read. Peak memory is the growth of
// the resident set during one call. The water-quality update rewrites the last item of a 40 MB
// Boundwq.dat (2,000 items of 3 substances and 500 rows) and is timed against a copy of that file.
//
// Run: meteo_bench (the counters hold the least times of the iterations); METEO_BENCH_DIR
// chooses where the files go (default /tmp).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "entity/WaterQualityFile.h"
#include "pi/EvaporationFiles.h"
#include "pi/PiSeriesReader.h"
#include "pi/WaterQualityConversion.h"
#include "pi/WindConversion.h"
#include "services/Reporter.h"

namespace {

using vld::bench::CountSides;
using vld::bench::PeakMb;
using vld::bench::PlainCopy;
using vld::bench::Side;
using vld::bench::SilentSink;

constexpr int kStations = 70;
constexpr int kEvents = 20000;
constexpr int kItems = 2000;
constexpr int kRows = 500;

std::string BenchDir() {
    const char* dir = std::getenv("METEO_BENCH_DIR");
    std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/vldbatch-meteo-bench";
    std::filesystem::create_directories(path);
    return path;
}

std::string SeriesHeader(int station, const char* parameter) {
    char text[640];
    std::snprintf(text, sizeof text,
                  "    <series>\n        <header>\n            <type>instantaneous</type>\n"
                  "            <locationId>ST%03d</locationId>\n            <parameterId>%s</parameterId>\n"
                  "            <timeStep unit=\"second\" multiplier=\"3600\"/>\n"
                  "            <startDate date=\"2009-01-01\" time=\"00:00:00\"/>\n"
                  "            <endDate date=\"2011-04-14\" time=\"07:00:00\"/>\n"
                  "            <missVal>-999.0</missVal>\n        </header>\n",
                  station, parameter);
    return text;
}

const std::string& PiFile() {
    static const std::string path = [] {
        const std::string file = BenchDir() + "/wind.xml";
        if (std::filesystem::exists(file)) {
            return file;
        }
        std::ofstream xml(file, std::ios::binary);
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TimeSeries version=\"1.2\">\n";
        for (int s = 0; s < 2 * kStations; ++s) {
            xml << SeriesHeader(s / 2, s % 2 == 0 ? "WindSpeed" : "WindDirection");
            std::string events;
            for (int e = 0; e < kEvents; ++e) {
                const vld::DateTimeParts p =
                    vld::SplitTimestamp(vld::MakeTimestamp({2009, 1, 1, 0, 0, 0}) + e * 3600LL);
                char line[160];
                std::snprintf(line, sizeof line,
                              "        <event date=\"%04d-%02d-%02d\" time=\"%02d:00:00\" value=\"%.7g\" "
                              "flag=\"%d\"/>\n",
                              p.year, p.month, p.day, p.hour,
                              static_cast<float>((s * 7919 + e * 104729) % 100000) / 997.0f, e % 3);
                events += line;
            }
            xml << events << "    </series>\n";
        }
        xml << "</TimeSeries>\n";
        return file;
    }();
    return path;
}

std::string Rows(int item) {
    std::string rows;
    for (int r = 0; r < kRows; ++r) {
        const vld::DateTimeParts p =
            vld::SplitTimestamp(vld::MakeTimestamp({2009, 1, 1, 0, 0, 0}) + r * 3600LL);
        char line[120];
        std::snprintf(line, sizeof line, "'%04d/%02d/%02d-%02d:00:00' %.4f %.3f %.5f\r\n", p.year, p.month,
                      p.day, p.hour, 30.0 + item % 7 + r * 1e-3, 12.5 + r % 9, 0.25 + item * 1e-5);
        rows += line;
    }
    return rows;
}

const std::string& BoundwqOriginal() {
    static const std::string path = [] {
        const std::string file = BenchDir() + "/Boundwq.original";
        std::ofstream out(file, std::ios::binary);
        out << "; 1D water-quality boundaries\r\n";
        for (int item = 1; item <= kItems; ++item) {
            out << "ITEM\r\nUSEFOR 'B" << item << "' 'B" << item
                << "'\r\nABSOLUTE TIME\r\nCONCENTRATION\r\nUSEFOR 'Salinity' 'Salinity'\r\n"
                   "USEFOR 'Temperature' 'Temperature'\r\nUSEFOR 'Oxygen' 'Oxygen'\r\n"
                   "DATA 'Salinity' 'Temperature' 'Oxygen'\r\n"
                << Rows(item) << "\r\n";
        }
        std::ofstream(BenchDir() + "/salinity.prn", std::ios::binary)
            << "'2009/01/01;00:00:00' 31 <\r\n'2009/01/21;00:00:00' 33 <\r\n";
        return file;
    }();
    return path;
}

void ReadOnly(vld::Reporter& messages) {
    std::vector<vld::clsSeries> series;
    std::string error;
    vld::getSeriesFromXML(messages, PiFile(), series, error);
}

void ConverterToRead(benchmark::State& state, const std::function<bool(vld::Reporter&)>& convert) {
    SilentSink sink;
    vld::Reporter messages(sink);
    Side read, converter;
    double readMb = 0, convertMb = 0;
    for (auto _ : state) {
        read.Time([&] { ReadOnly(messages); });
        converter.Time([&] {
            if (!convert(messages)) {
                state.SkipWithError("the conversion failed");
            }
        });
    }
    readMb = PeakMb([&] { ReadOnly(messages); });
    convertMb = PeakMb([&] { convert(messages); });
    CountSides(state, "getSeriesFromXML", read, "converter", converter);
    state.counters["read_peak_MB"] = readMb;
    state.counters["converter_peak_MB"] = convertMb;
}

void ConvertXML2WqFile_To_Read(benchmark::State& state) {
    ConverterToRead(state, [](vld::Reporter& messages) {
        return vld::ConvertXML2WqFile(messages, PiFile(), BenchDir() + "/wq.dat", true);
    });
}
BENCHMARK(ConvertXML2WqFile_To_Read)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void ConvertXML2Evap_To_Read(benchmark::State& state) {
    ConverterToRead(state, [](vld::Reporter& messages) {
        return vld::ConvertXML2Evap(messages, PiFile(), BenchDir() + "/evap.evp");
    });
}
BENCHMARK(ConvertXML2Evap_To_Read)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void ConvertXML2Wind_To_Read(benchmark::State& state) {
    ConverterToRead(state, [](vld::Reporter& messages) {
        return vld::ConvertXML2Wind(messages, PiFile(), BenchDir() + "/wind.wnd", BenchDir() + "/wind.qwt");
    });
}
BENCHMARK(ConvertXML2Wind_To_Read)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rewrites the last item of the 40 MB file, against a plain copy of it (read and write, not a copy
// inside the kernel). The copy also restores the file for the update.
void WriteWQData_LastItem_To_Copy(benchmark::State& state) {
    SilentSink sink;
    vld::Reporter messages(sink);
    const std::string original = BoundwqOriginal();
    const std::string file = BenchDir() + "/Boundwq.dat";
    const std::string last = "B" + std::to_string(kItems);
    Side copy, update;
    for (auto _ : state) {
        copy.Time([&] { PlainCopy(original, file); });
        update.Time([&] {
            vld::WQItemTable table;
            if (!vld::GetWQEntity(messages, file, last, "Salinity", table, true) ||
                !vld::WriteWQEntity(messages, file, last, table, "Salinity", BenchDir() + "/salinity.prn")) {
                state.SkipWithError("the update failed");
            }
        });
    }
    CountSides(state, "copy", copy, "WriteWQData", update);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(original)) / 1048576;
}
BENCHMARK(WriteWQData_LastItem_To_Copy)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
