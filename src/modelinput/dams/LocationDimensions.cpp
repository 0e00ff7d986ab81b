/*
 * Finds and reads result files that describe the network, keeping only their first time step. Read
 * opens the file, lists its times, asks for the data of the first one and stores one value per
 * parameter under each lower-cased location. Parameters pairs those values back with the parameter
 * names. Check turns any result code other than Ok into a Failure, so Read either returns a full
 * table or throws.
 */
#include "modelinput/dams/LocationDimensions.h"

#include "base/Failure.h"
#include "base/MissingValue.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "platform/FileSystem.h"
#include "results/ResultCodeText.h"
#include "results/ResultCodes.h"
#include "results/ResultFileObject.h"
#include "results/ValueBlock.h"

namespace vld {

namespace {

// A file whose size cannot be had is treated like an empty one.
bool ExistsAndNotEmpty(const std::string& path) {
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    return size && *size > 0;
}

void Check(int code, const std::string& file) {
    if (code != ResultCode::Ok) {
        throw Failure(code, ResultCodeText(code) + ": " + file);
    }
}

}  // namespace

std::string FindDimensionsFile(const std::string& workDir, const std::string& caseDir,
                               const std::string& name) {
    // The work directory wins over the case directory, and an empty directory string is passed
    // over rather than joined.
    for (const std::string& dir : {workDir, caseDir}) {
        if (!dir.empty() && ExistsAndNotEmpty(JoinPath(dir, name))) {
            return JoinPath(dir, name);
        }
    }
    return {};
}

LocationDimensions LocationDimensions::Read(const std::string& file) {
    ResultFileObject results;
    Check(results.Open(file, file), file);
    std::vector<Timestamp> times;
    Check(results.GetTime(file, times), file);
    LocationDimensions dimensions;
    // Without time steps, parameters_ stays empty as well, so every lookup gives nothing.
    if (times.empty()) {
        return dimensions;
    }
    ResultData data;
    Check(results.GetData(file, ResultFilter{{}, {}, {times.front()}}, data), file);
    dimensions.parameters_ = data.parameters;
    // Locations and parameters are counted from 1 because values.at takes 1-based indices; time
    // index 1 is the only step asked for.
    for (int location = 1; location <= static_cast<int>(data.locations.size()); ++location) {
        std::vector<float>& values =
            dimensions.values_[ToLowerAscii(data.locations[static_cast<std::size_t>(location - 1)])];
        if (!values.empty()) {
            continue;  // the first location of an id counts
        }
        for (int parameter = 1; parameter <= static_cast<int>(data.parameters.size()); ++parameter) {
            values.push_back(data.values.at(location, parameter, 1));
        }
    }
    return dimensions;
}

std::vector<std::pair<std::string, float>> LocationDimensions::Parameters(const std::string& location) const {
    std::vector<std::pair<std::string, float>> parameters;
    const auto found = values_.find(ToLowerAscii(location));
    if (found == values_.end()) {
        return parameters;
    }
    // Index i is valid in parameters_ because each stored vector got one value per parameter, in
    // the same order.
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        const float value = found->second[i];
        if (!IsMissing(value, kMissingValue)) {
            parameters.emplace_back(parameters_[i], value);
        }
    }
    return parameters;
}

}  // namespace vld
