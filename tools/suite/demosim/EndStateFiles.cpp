/*
 * Writes the restart pair from the last time of the point results, and only when [Restart]
 * RestartFile is non-zero and there is at least one time.
 */
#include "demosim/EndStateFiles.h"

#include "base/DateTime.h"
#include "base/NumberText.h"
#include "platform/FileSystem.h"
#include "services/IniAccess.h"

namespace vld::demosim {

std::string WriteEndState(const std::string& settingsFile, const ResultData& points) {
    if (IniAccess::ReadIniInteger("Restart", "RestartFile", 0, settingsFile) == 0 || points.times.empty()) {
        return "";
    }
    // Result steps count from 1, so the number of times is the last step: 3 times give step 3.
    const int last = static_cast<int>(points.times.size());
    std::string definition = "VLDDEMO RESTART 1\r\nTIME " + FormatDateTimeText(points.times.back(), ';') +
                             "\r\nPOINTS " + std::to_string(points.locations.size()) + "\r\n";
    std::string data;
    for (std::size_t l = 1; l <= points.locations.size(); ++l) {
        definition += points.locations[l - 1] + "\r\n";
        data += FormatShortSingle(points.values.at(static_cast<int>(l), 1, last)) + "\r\n";
    }
    std::string error;
    // If the definition fails, the data file is not attempted. A data failure leaves the new
    // definition in place.
    if (!platform::WriteFileAtomically("endstate.rdf", definition, error) ||
        !platform::WriteFileAtomically("endstate.rda", data, error)) {
        return "Could not write the end state: " + error;
    }
    return "";
}

}  // namespace vld::demosim
