// Runs a fuzz target without libFuzzer: every seed file of the corpus folders as it is, then a fixed
// number of mutations of them (byte flips, insertions, deletions, repeats, splices and tokens that
// parsers trip over), from a fixed seed so a failure repeats. A crash or sanitizer report fails the run.
//
// Usage: <target> [--runs=N] corpus-folder...

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Each fuzz target defines this entry, and the driver is linked with exactly one of them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// Mutate's last case inserts one of these entries whole. The NUL entry has a strlen of 0, so
// Mutate treats it as length 1.
const char* const kTokens[] = {"<",
                               ">",
                               "&",
                               "&amp;",
                               "\"",
                               "'",
                               "</series>",
                               "<event ",
                               "/>",
                               "NaN",
                               "1e999",
                               "-1e39",
                               "9999-99-99",
                               "1899-12-31",
                               "24:00:00",
                               "nonequidistant",
                               "multiplier=\"0\"",
                               "<!ENTITY ",
                               "&x;",
                               "\xff\xfe",
                               "\x00",
                               "<![CDATA[",
                               "]]>"};

std::vector<Input> ReadCorpus(int argc, char** argv) {
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        // Flags and arguments that are not folders are skipped, so "--runs=N" may appear anywhere.
        if (std::strncmp(argv[i], "--", 2) == 0 || !std::filesystem::is_directory(argv[i])) {
            continue;
        }
        // Only the top level of each folder is read, and each regular file becomes one input.
        // Order follows the directory iterator, so a changed folder listing can change which
        // mutations run.
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    }
    return corpus;
}

long Runs(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            // The first --runs= wins. atol gives 0 for text that is not a number, and a negative
            // count also runs no mutations.
            return std::atol(argv[i] + 7);
        }
    }
    return 1000;
}

Input Mutate(const std::vector<Input>& corpus, std::mt19937& random) {
    // Each call starts from a copy of a random seed and applies 1 to 4 mutations. Before each one,
    // `at` is drawn inside the current input, or set to 0 when it is empty.
    Input input = corpus[random() % corpus.size()];
    const int mutations = 1 + static_cast<int>(random() % 4);
    for (int m = 0; m < mutations; ++m) {
        std::size_t at = input.empty() ? 0 : random() % input.size();
        switch (random() % 6) {
            case 0:
                if (!input.empty()) {
                    input[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                }
                break;
            case 1:
                input.insert(input.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random()));
                break;
            case 2:
                // Erases 0 to 63 bytes from `at`, clamped to the end, so a draw of 0 changes
                // nothing.
                input.erase(input.begin() + static_cast<long>(at),
                            input.begin() + static_cast<long>(std::min(input.size(), at + random() % 64)));
                break;
            case 3: {
                // The length is clamped so the repeated slice ends inside the input; on empty
                // input both at and length are 0.
                std::size_t length = std::min<std::size_t>(input.size() - at, random() % 256);
                Input repeat(input.begin() + static_cast<long>(at),
                             input.begin() + static_cast<long>(at + length));
                input.insert(input.begin() + static_cast<long>(at), repeat.begin(), repeat.end());
                break;
            }
            case 4: {
                const Input& other = corpus[random() % corpus.size()];
                std::size_t from = other.empty() ? 0 : random() % other.size();
                // The splice keeps the input before `at` and appends another seed's tail from
                // `from`, so the result can shrink or grow.
                input.resize(at);
                input.insert(input.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
            default: {
                const char* token = kTokens[random() % std::size(kTokens)];
                std::size_t length = token[0] == '\0' ? 1 : std::strlen(token);
                input.insert(input.begin() + static_cast<long>(at), token, token + length);
                break;
            }
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Input> corpus = ReadCorpus(argc, argv);
    // With no seeds, one empty input runs, so the target always sees the empty case and Mutate has
    // something to pick from.
    if (corpus.empty()) {
        corpus.emplace_back();
    }
    for (const Input& input : corpus) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    // A fixed seed repeats the same mutations for the same corpus and run count.
    std::mt19937 random(20091);
    const long runs = Runs(argc, argv);
    for (long run = 0; run < runs; ++run) {
        Input input = Mutate(corpus, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    // Reaching this line means no input crashed the target or stopped it with a sanitizer report.
    std::printf("%zu seeds and %ld mutations ran without a fault\n", corpus.size(), runs);
    return 0;
}
