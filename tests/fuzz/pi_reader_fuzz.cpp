// Fuzz target of the PI time-series reader: the input is a PI file and its companion file. Layout:
// the XML text, then the companion's bytes, then the companion's length as two little-endian bytes
// (so a seed that ends in two zero bytes is an XML file alone).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "pi/PiSeriesReader.h"
#include "services/Reporter.h"

namespace {

using vld::fuzz::Folder;
using vld::fuzz::SilentSink;

// Removed first: truncating a file that was just written makes some file systems flush it to disk.
void Write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t binSize = 0;
    if (size >= 2) {
        binSize = std::min<std::size_t>(data[size - 2] | (data[size - 1] << 8), size - 2);
        size -= 2;
    }
    const std::filesystem::path xml = Folder() / "input.xml";
    const std::filesystem::path bin = Folder() / "input.bin";
    Write(xml, data, size - binSize);
    Write(bin, data + size - binSize, binSize);

    SilentSink sink;
    vld::Reporter messages(sink);
    std::vector<vld::clsSeries> series;
    std::string error;
    if (vld::getSeriesFromXML(messages, xml.string(), series, error)) {
        for (const vld::clsSeries& s : series) {
            if (s.lValCounter() != s.Room() ||
                (s.lValCounter() > 0 && s.dtEventDate(s.lValCounter()) == -1)) {
                std::abort();
            }
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
