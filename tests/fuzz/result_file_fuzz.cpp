// Fuzz target of the result-file reader: the input is a result file and its long-id companion (the
// layout of SplitTwoFiles). Every call of the library on it, with files kept open and not; besides
// crashes it stops on data whose value block does not match its lists.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "results/ResultCodes.h"
#include "results/ResultFileObject.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void ReadAll(const std::string& path, bool keepOpen) {
    vld::ResultFileObject files;
    files.KeepFilesOpen = keepOpen;
    files.Open("", path);
    vld::ResultData data;
    if (files.GetAllData(path, data) == vld::ResultCode::Ok) {
        Require(data.values.Locations() == static_cast<int>(data.locations.size()) &&
                data.values.Parameters() == static_cast<int>(data.parameters.size()) &&
                data.values.Times() == static_cast<int>(data.times.size()));
    }
    std::vector<std::string> ids;
    files.GetLocations(path, {}, ids);
    files.GetLocations(path, {"1"}, ids);
    files.GetParameters(path, ids);
    std::vector<vld::Timestamp> times;
    files.GetTime(path, times);
    vld::TitleLines titles;
    files.GetDescription(path, titles);
    files.Close(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    const vld::fuzz::TwoFiles files = vld::fuzz::SplitTwoFiles(data, size);
    vld::fuzz::WriteBytes(folder.file("calcpnt.his"), files.first);
    if (!files.second.empty()) {
        vld::fuzz::WriteBytes(folder.file("calcpnt.hia"), files.second);
    }
    ReadAll(folder.file("calcpnt.his"), false);
    ReadAll(folder.file("calcpnt.his"), true);
    return 0;
}
