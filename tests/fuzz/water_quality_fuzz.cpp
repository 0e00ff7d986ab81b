// Fuzz target of the water-quality file routines and the evaporation table conversion: the input is a
// water-quality file and a PRN table (the layout of SplitTwoFiles). The items of the file are listed and
// every listed item is updated for a substance it has and one it lacks; the table is also converted into
// an evaporation file. Besides crashes it stops on an update that leaves no backup of the file it
// reports rewritten, or that changes the file when it reports failure.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "entity/WaterQualityFile.h"
#include "pi/EvaporationFiles.h"
#include "platform/FileSystem.h"
#include "services/Reporter.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string Content(const std::string& path) {
    return vld::platform::ReadWholeFile(path).value_or("");
}

void Update(vld::Reporter& messages, const std::string& file, const std::string& table, const std::string& id,
            const std::string& substance) {
    vld::WQItemTable read;
    const std::string before = Content(file);
    std::filesystem::remove(file + "_org");
    if (!vld::GetWQEntity(messages, file, id, substance, read, true)) {
        return;
    }
    Require(read.times.size() == read.values.size());
    if (vld::WriteWQEntity(messages, file, id, read, substance, table)) {
        Require(Content(file + "_org") == before);
    } else {
        Require(Content(file) == before);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    const vld::fuzz::TwoFiles files = vld::fuzz::SplitTwoFiles(data, size);
    const std::string file = folder.file("Boundwq.dat");
    const std::string table = folder.file("table.prn");
    vld::fuzz::WriteBytes(file, files.first);
    vld::fuzz::WriteBytes(table, files.second);

    vld::fuzz::SilentSink sink;
    vld::Reporter messages(sink);
    std::vector<std::string> ids;
    vld::GetWQEntitiesWithoutTbl(messages, file, ids, false);
    vld::GetWQEntitiesWithoutTbl(messages, file, ids, true);
    for (std::size_t i = 0; i < ids.size() && i < 3; ++i) {
        vld::WQItemTable read;
        vld::GetWQEntity(messages, file, ids[i], "", read, true);
        if (!read.substances.empty()) {
            Update(messages, file, table, ids[i], read.substances.front());
        }
        Update(messages, file, table, ids[i], "no such substance");
    }
    const std::string evaporation = folder.file("evap.evp");
    if (vld::ConvertPRN2Evap(messages, table, evaporation)) {
        Require(std::filesystem::is_regular_file(evaporation));
    }
    return 0;
}
