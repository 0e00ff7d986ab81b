// Writes a result file of the given shape for the benchmarks:
//   make_result_file PATH LOCATIONS PARAMETERS STEPS
// Hourly steps from 2024-01-01; value (l, p) of step t is l + p / 10 + t / 1000, so a reader's output
// can be checked.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "results/ResultFileWriter.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PATH LOCATIONS PARAMETERS STEPS\n", argv[0]);
        return 2;
    }
    const int locations = std::atoi(argv[2]), parameters = std::atoi(argv[3]), steps = std::atoi(argv[4]);
    std::vector<std::string> locationIds, parameterNames;
    for (int l = 1; l <= locations; ++l) {
        locationIds.push_back("Node " + std::to_string(l));
    }
    for (int p = 1; p <= parameters; ++p) {
        parameterNames.push_back("Parameter " + std::to_string(p));
    }
    const vld::Timestamp start = vld::MakeTimestamp({2024, 1, 1, 0, 0, 0});
    vld::ResultFileWriter writer;
    int code = writer.Begin(argv[1], {"Benchmark input", "", ""}, locationIds, parameterNames, start, 3600);
    std::vector<float> values(static_cast<std::size_t>(locations) * static_cast<std::size_t>(parameters));
    for (int t = 0; code == 0 && t < steps; ++t) {
        for (int l = 0; l < locations; ++l) {
            for (int p = 0; p < parameters; ++p) {
                values[static_cast<std::size_t>(l) * parameters + p] =
                    (l + 1) + (p + 1) / 10.0f + t / 1000.0f;
            }
        }
        code = writer.AppendStep(start + vld::Timestamp{t} * 3600, values);
    }
    if (code == 0) {
        code = writer.Finish();
    }
    if (code != 0) {
        std::fprintf(stderr, "writing %s failed with code %d\n", argv[1], code);
    }
    return code == 0 ? 0 : 1;
}
