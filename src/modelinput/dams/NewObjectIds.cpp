#include "modelinput/dams/NewObjectIds.h"

#include <cstdio>

#include "entity/ModelFileCache.h"

namespace vld {

std::string TimestampedId(Timestamp now, const std::string& name) {
    const DateTimeParts parts = SplitTimestamp(now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second);
    return stamp + name;
}

bool MakeObjectIdUnique(ModelFileCache& files, const std::string& obiFile, std::string& id,
                        std::string& message) {
    if (!files.Exists(obiFile)) {
        message = "File not exists: " + obiFile;
        return false;
    }
    // Every OBID body starts with its id, so an id in use has a non-empty body.
    for (long next = 1; id.size() > kMaxObjectIdLength || !files.FindEntity(obiFile, "OBID", id).empty();
         ++next) {
        id = std::to_string(next);
    }
    return true;
}

}  // namespace vld
