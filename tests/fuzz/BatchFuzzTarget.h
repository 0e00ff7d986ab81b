#pragma once

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "batch/BatchDefinition.h"
#include "batch/BatchEnvironment.h"
#include "services/Reporter.h"

namespace vld::fuzz {

inline std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A batch file may name a data folder, which loading creates; a fuzzer must not create folders
// anywhere on the machine, so such inputs are left out.
inline bool NamesDataFolder(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("datapath") != std::string::npos;
}

// Loads the input as a batch file and writes what was loaded, then loads and writes twice more: every
// written file must load, and once the paths have been made absolute (the first round) writing what
// was loaded must give the same bytes.
template <typename Load, typename Write>
void CheckBatchFile(const std::uint8_t* data, std::size_t size, const char* extension, Load load,
                    Write write) {
    if (NamesDataFolder(data, size)) {
        return;
    }
    const InputFolder folder;
    const std::filesystem::path input = folder.path() / (std::string("input.") + extension);
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    SilentSink sink;
    Reporter messages(sink);
    BatchEnvironment environment;
    environment.Maindir = folder.path().string();
    const ConfirmBaseCase noCaseManager = [] { return true; };
    BatchDefinition batch;
    batch.BatchFile = input.string();
    if (!load(messages, environment, batch, noCaseManager)) {
        return;
    }
    std::string previous;
    for (const char* round : {"first.", "second.", "third."}) {
        batch.BatchFile = (folder.path() / (round + std::string(extension))).string();
        std::filesystem::remove(batch.BatchFile);
        write(messages, environment, batch);
        if (!std::filesystem::exists(batch.BatchFile)) {
            return;  // the writer refused the batch and said so
        }
        const std::string written = ReadBack(batch.BatchFile);
        if (round[0] == 't' && written != previous) {
            std::abort();
        }
        previous = written;
        batch = BatchDefinition();
        batch.BatchFile = (folder.path() / (round + std::string(extension))).string();
        if (!load(messages, environment, batch, noCaseManager)) {
            std::abort();
        }
    }
}

}  // namespace vld::fuzz
