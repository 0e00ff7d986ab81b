/*
 * Reads the GRID entities of network.gr through the file cache on the first GridPoints call and
 * reuses them; FlushFiles drops them first, so the next call reads them again.
 */
#include "modelinput/JobUpdate.h"

namespace vld {

const NetworkGridPoints& JobUpdate::GridPoints() {
    if (!gridPoints) {
        gridPoints.emplace(files.ReadAllEntities(WorkFile(settings.FileNames.NetworkGr()), "GRID"));
    }
    return *gridPoints;
}

bool JobUpdate::FlushFiles(std::string& error) {
    gridPoints.reset();
    return files.Flush(error);
}

}  // namespace vld
