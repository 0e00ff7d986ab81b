// Reading a 3000 x 3000 ASCII grid (the scratch-file form) against a bare pass that reads the same file
// and converts every value with std::from_chars, so the reader's own cost shows.
#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

#include "network/AsciiGrid.h"
#include "platform/FileSystem.h"

namespace {

// Built once, on the first call, by the function-local static initialiser, so both benchmarks read
// the same file and only the first call pays for writing it. Six CRLF header lines come first,
// then 3000 rows of 3000 values separated by single spaces, each row ending in CRLF.
const std::string& GridFile() {
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "vld_bench_grid.asc").string();
        std::ofstream out(file, std::ios::binary);
        out << "ncols 3000\r\nnrows 3000\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 10\r\nnodata_value "
               "-9999\r\n";
        std::string row;
        for (int r = 0; r < 3000; ++r) {
            row.clear();
            for (int c = 0; c < 3000; ++c) {
                // Each value is (r * 31 + c) % 1000 followed by ".25". For example, r = 1 and c =
                // 2 give "33.25", and r = 32 and c = 8 give (992 + 8) % 1000, so "0.25".
                row += std::to_string((r * 31 + c) % 1000) + ".25";
                row += c + 1 < 3000 ? " " : "\r\n";
            }
            out << row;
        }
        return file;
    }();
    return path;
}

void BM_ReadAsciiGrid(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh grid in each iteration, so the time includes building its storage as well as
        // parsing.
        vld::AsciiGrid grid;
        std::string message;
        if (!grid.Read(GridFile(), message)) {
            state.SkipWithError(message.c_str());
        }
        benchmark::DoNotOptimize(grid.Value(3000, 3000));
    }
}
BENCHMARK(BM_ReadAsciiGrid)->Unit(benchmark::kMillisecond);

// The baseline does the reading and number conversion a grid reader cannot avoid, with no grid to
// fill.
void BM_BareReadAndFromChars(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        vld::platform::ReadLinesByBlocks(GridFile(), [&](std::string_view lines) {
            const char* p = lines.data();
            const char* end = p + lines.size();
            while (p < end) {
                // Skips the space and CR/LF separators between values.
                while (p < end && (*p == ' ' || *p == '\r' || *p == '\n')) {
                    ++p;
                }
                float value = 0;
                auto result = std::from_chars(p, end, value);
                sum += value;
                // When from_chars fails, ptr stays at p. Stepping one character then gets past
                // header words such as "ncols" without looping forever. The header's numbers are
                // parsed and summed like grid values.
                p = result.ptr == p ? p + 1 : result.ptr;
            }
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareReadAndFromChars)->Unit(benchmark::kMillisecond);

}  // namespace
